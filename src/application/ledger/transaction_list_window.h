#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application/ledger/transaction_list_change.h"
#include "data/database/daos/daos.h"
#include "domain/repositories/live_query.h"

namespace lumarest {

// The rows of the transactions list that a screen has loaded, kept on the
// ledger worker, so that an open list costs what changed and what was loaded,
// never the size of the ledger.
//
// The list is the transactions of the origin (an account, a card, or all) in
// list order, each transfer once: at the place of whichever of its legs comes
// first, shown as its outgoing (expense) leg when that leg is of the origin.
//
// Rows are read a page at a time from the index that holds the list order
// (keyset pagination: each page starts after the last row read, the cursor).
// Everything up to the cursor is loaded. After a commit the window reads only
// the rows the commit wrote (by rowid, from the update hook) and the legs of
// the transfers they belong to, and says which loaded rows went and where new
// ones come; a row that now lies beyond the cursor waits for its page. When the
// written rows are unknown (another process, a table emptied at once, a large
// import), it reads again everything up to the cursor and reports the
// difference.
//
// Not thread-safe: only the ledger worker uses it, each call inside a read
// (LiveTransactionList runs it so).
class TransactionListWindow {
public:
    using Origin = TransactionDao::Origin;
    using Change = TransactionListChange;

    TransactionListWindow(AppDatabase& db, Origin origin, int pageSize);

    // Brings the loaded rows up to date after `written`; the first call (every
    // row unknown) loads the first page. Throws the database's errors; the
    // window then reads everything again on the next call.
    Change update(const WrittenRows& written);
    // Loads the next page (nothing once atEnd()).
    Change fetchMore();

    bool atEnd() const { return atEnd_; }
    std::size_t size() const { return entries_.size(); }

private:
    using ListPlace = TransactionDao::ListPlace;
    // A shown row: where it stands, the rowids of the transactions it stands
    // for (a transfer's legs of the origin), and a fingerprint of what it shows.
    struct Entry {
        ListPlace place;
        std::vector<std::int64_t> rowids;
        std::optional<std::string> transferId;
        std::size_t fingerprint = 0;
    };
    // An entry and the transaction it shows, before it joins the window.
    struct Candidate {
        Entry entry;
        Transaction shown;
    };

    Change reload();
    Change applyRows(std::vector<std::int64_t> rowids);
    // The entry of one row read in list order, if the list shows it there.
    std::optional<Candidate> candidateAt(const TransactionDao::KeyedRow& row);
    std::optional<Candidate> transferCandidate(const std::string& transferId);
    Candidate singleCandidate(const TransactionDao::KeyedRow& row) const;
    bool isLoaded(const ListPlace& place) const;
    bool passes(const TransactionsRow& row) const;

    AppDatabase& db_;
    const Origin origin_;
    const int pageSize_;
    std::vector<Entry> entries_;      // in list order
    std::optional<ListPlace> cursor_;  // the last row read; none before the first page
    bool atEnd_ = false;
    bool stale_ = false;  // an update failed: its rows are lost, so read everything again
};

}  // namespace lumarest
