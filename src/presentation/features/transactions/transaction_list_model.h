#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "presentation/features/transactions/transaction_snapshot.h"

namespace lumarest {

// The rows of the transactions list. It keeps the whole delivered list once
// and the positions of the rows shown; row texts are made when a delegate asks
// for them, so 100,000 transactions cost no more than the rows on screen.
// A new delivery changes only the rows that differ (same rows above and below
// are kept), so the list keeps its scroll position when one row comes or goes.
class TransactionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by TransactionsViewModel")

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, AmountTextRole, IncomeRole };
    using List = std::shared_ptr<const TransactionSnapshot>;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows the rows of `all` at `rows`.
    void show(List all, std::vector<std::size_t> rows);
    const Transaction& at(int row) const { return all_->transactions[rows_[static_cast<std::size_t>(row)]]; }

private:
    List all_ = TransactionSnapshot::of({});
    std::vector<std::size_t> rows_;
};

}  // namespace lumarest
