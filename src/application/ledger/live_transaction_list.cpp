/*
 * Ties one TransactionListWindow to the ledger worker. The constructor registers a watched query
 * that turns each notice of written tables into a window update, and fetchMore queues a read on
 * the same window and waits for it. Both closures share ownership of the window, so neither
 * depends on this object staying alive.
 */
#include "application/ledger/live_transaction_list.h"

#include <string>
#include <utility>

#include "application/ledger/transaction_list_window.h"
#include "data/database/tables/tables.h"

namespace lumarest {

LiveTransactionList::LiveTransactionList(LedgerWorker& worker, TransactionListOrigin origin, int pageSize,
                                         std::function<void(const LiveValue<Change>&)> deliver)
    : worker_(worker),
      window_(std::make_shared<TransactionListWindow>(
          worker.database(), TransactionListWindow::Origin{std::move(origin.account), std::move(origin.card)},
          pageSize)) {
    const std::string table(TransactionsRow::kTable);
    subscription_ = worker.watch(
        IncrementalQuery<Change>{{table}, [window = window_, table](const WrittenTables& written) {
                                     return window->update(writtenTo(written, table));
                                 }},
        std::move(deliver));
}

LiveTransactionList::~LiveTransactionList() = default;

LiveTransactionList::Change LiveTransactionList::fetchMore() {
    // get() blocks until the read has run and rethrows what it threw.
    return worker_.submitRead([window = window_] { return window->fetchMore(); }).get();
}

}  // namespace lumarest
