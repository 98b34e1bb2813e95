#pragma once

#include <functional>
#include <memory>

#include "application/ledger/ledger_worker.h"
#include "application/ledger/transaction_list_change.h"

namespace lumarest {

class TransactionListWindow;

// A transactions list that a screen shows, kept current on the ledger worker:
// a TransactionListWindow over one origin whose every step reads one snapshot.
// `deliver` gets, on the worker thread, the first page, then the change that
// each commit to the transactions makes to the loaded rows (or the error that
// reading it raised), until the list is destroyed. Once the destructor returns
// no delivery runs.
class LiveTransactionList {
public:
    using Change = TransactionListChange;

    LiveTransactionList(LedgerWorker& worker, TransactionListOrigin origin, int pageSize,
                        std::function<void(const LiveValue<Change>&)> deliver);
    ~LiveTransactionList();
    LiveTransactionList(const LiveTransactionList&) = delete;
    LiveTransactionList& operator=(const LiveTransactionList&) = delete;

    // Loads the next page in one snapshot and returns its change (nothing once
    // every row is loaded); throws the database's errors. Runs on the ledger
    // worker: call it from a ledger job.
    Change fetchMore();

private:
    LedgerWorker& worker_;
    std::shared_ptr<TransactionListWindow> window_;  // used on the ledger worker only
    Subscription subscription_;                      // last: stopped before the window goes
};

}  // namespace lumarest
