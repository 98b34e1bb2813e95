#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumarest {

class AppDatabase;

// The text index behind the transaction search: each transaction's folded
// description and category key (see foldForSearch), each with an end marker,
// under its rowid, in a plain table and an FTS5 trigram index over it.
//
// Folding is C++, so no SQL trigger can keep the index current for every
// writer. Triggers on "transactions" therefore only record which rowids
// changed (SQL any writer runs: the sqlite3 shell, an older version, a
// restore); this program folds those rows into the index a batch at a time,
// in the background and once enough have gathered. Until then they stay
// "pending": a search tests them directly and takes the index's word for every
// other row.
//
// Every call runs inside a transaction on the ledger worker's connection.
class TransactionSearchIndex {
public:
    explicit TransactionSearchIndex(AppDatabase& db) : db_(db) {}

    // At open, inside the migration's write transaction: when any part is
    // missing (or from an older build), creates the index empty with every row
    // pending, since rows written meanwhile went unrecorded. Folding a large
    // table takes seconds, so it is left to catchUpAfter.
    void ensure();
    // Folds every pending row into the index. Inside a write transaction.
    void catchUp();
    // Folds at most `most` of the pending rows above rowid `after`, lowest
    // first: the last one it took, or none when no pending row lies above
    // `after`. A row the index cannot hold stays pending, so a caller walking
    // the rows passes the last one back as `after`. Inside a write transaction.
    std::optional<std::int64_t> catchUpAfter(std::int64_t after, std::size_t most);
    // Folds kPendingBeforeCatchUp rows once that many are pending, so that a
    // write usually costs only the trigger's one row, and never more than one
    // batch. Inside a write transaction.
    void catchUpWhenDue();

    // Runs `replace`, which rewrites the transactions at once (a restore), with
    // the index and its triggers set aside, then builds the index once over
    // every row. Inside a write transaction.
    template <class Replace>
    void duringBulkReplace(Replace replace) {
        drop();
        replace();
        create();
        rebuild();
    }

    // Runs `append`, which only adds transactions, without the per-row
    // triggers, then marks the rows it added pending at once: a large import
    // pays for neither the triggers nor the statement journal they require.
    // Inside a write transaction.
    template <class Append>
    void duringAppend(Append append) {
        const std::int64_t lastBefore = lastTransactionRow();
        dropTriggers();
        append();
        createTriggers();
        markPendingAfter(lastBefore);
    }

    std::size_t pendingCount();
    // The pending rowids, ascending.
    std::vector<std::int64_t> pendingRows();
    // The indexed rowids, ascending, whose folded description or category
    // contains `needle` (folded, and canFind). Pending rows' entries may be out
    // of date: callers set them aside.
    std::vector<std::int64_t> rowsContaining(const std::string& needle);

    // Whether the index finds exactly the texts holding `text` (folded), and
    // can hold `text`: valid UTF-8 without NUL or the index's end marker.
    static bool canFind(std::string_view text);
    // Whether `needle` is shorter than a trigram: such a needle is usually in
    // many rows, and the index reads all of them.
    static bool isShort(std::string_view needle);

    static constexpr std::size_t kPendingBeforeCatchUp = 128;

private:
    static constexpr std::size_t kFewestPendingForRebuild = 1000;

    bool isWhole();
    bool endsItsTexts();
    void drop();
    void create();
    void dropTriggers();
    void createTriggers();
    std::int64_t lastTransactionRow();
    void markPendingAfter(std::int64_t rowid);
    void rebuild();
    void refold(std::int64_t rowid);
    std::size_t transactionCount();
    std::optional<std::pair<std::string, std::string>> indexedTexts(std::int64_t rowid);

    AppDatabase& db_;
};

}  // namespace lumarest
