#pragma once

#include <memory>

#include "application/ledger/live_transaction_list.h"
#include "presentation/features/transactions/transaction_list_model.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/live_accounts_and_cards.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One entry of the origin filter: its text, and the account or the card it keeps (both empty for "Todos").
struct FilterEntryRow {
    QString text;
    QString account;
    QString card;

    static constexpr auto roles() {
        return std::tuple{role("text", &FilterEntryRow::text), role("account", &FilterEntryRow::account),
                          role("card", &FilterEntryRow::card)};
    }
    bool operator==(const FilterEntryRow&) const = default;
};

// The transactions list: the rows of the run's origin filter with each
// transfer shown once, loaded a page at a time and kept current by a
// LiveTransactionList on the ledger worker; the filter's entries; and the
// deletion of a row through DeleteTransactionUseCase.
class TransactionsViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::TransactionListModel* model READ model CONSTANT)
    // "Todos", then "🏦 " + each account's name, then "💳 " + each card's.
    Q_PROPERTY(lumarest::RowModel* filterEntries READ filterEntries CONSTANT)
    // The entry of the current filter (0 for "Todos"; -1 when its account or card is gone).
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY filterIndexChanged)

public:
    explicit TransactionsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    TransactionListModel* model() { return &model_; }
    RowListModel<FilterEntryRow>* filterEntries() { return &filterEntries_; }
    int filterIndex() const;

    // Sets the run's origin filter to entry `index`; an index out of range means "Todos".
    Q_INVOKABLE void chooseFilter(int index);
    // Deletes the transaction (a transfer with both its legs). A failure comes
    // back as notice(message); a success shows in the next delivery of the list.
    Q_INVOKABLE void deleteTransaction(const QString& id);

signals:
    void filterIndexChanged();

private:
    using Change = TransactionListModel::Change;
    void start() override;
    // Starts a list over the current origin; the previous one's deliveries are dropped.
    void openList();
    void fetchMore();
    void receive(int generation, CallOutcome<Change> outcome);

    void refreshFilterEntries();

    TransactionListModel model_;
    RowListModel<FilterEntryRow> filterEntries_;
    int generation_ = 0;              // of list_
    bool firstOfGeneration_ = true;   // list_ has delivered nothing yet
    LiveAccountsAndCards choices_;
    std::shared_ptr<LiveTransactionList> list_;  // last: stopped before the members its deliveries use
};

}  // namespace lumarest
