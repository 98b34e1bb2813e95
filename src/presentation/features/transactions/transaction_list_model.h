#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "application/ledger/transaction_list_change.h"

namespace lumarest {

// The loaded rows of the transactions list, as the ledger worker's
// LiveTransactionList reports them: only the rows that changed come and go,
// so a view keeps its place, and the next page is asked for (moreWanted) when
// a view scrolls to the end. Row texts are made when a delegate asks for them.
class TransactionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by TransactionsViewModel")

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, AmountTextRole, IncomeRole };
    using Change = TransactionListChange;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Applies one change of the window's rows.
    void apply(Change change);
    // Shows the first rows of another list (another origin) in place of these
    // (`change` is a window's first, which removes nothing).
    void replace(Change change);
    // The page asked for has come, or will not.
    void fetchEnded() { fetching_ = false; }
    const Transaction& at(int row) const { return rows_[static_cast<std::size_t>(row)]; }

signals:
    // A view wants the next page.
    void moreWanted();

private:
    std::vector<Transaction> rows_;
    bool atEnd_ = true;
    bool fetching_ = false;
};

}  // namespace lumarest
