/*
 * Keeps the loaded part of a transactions list in step with the database and reports each change
 * as removals and insertions. Paging moves a cursor through the rows in list order, and the same
 * place comparison decides whether a changed row falls within the loaded part. An update either
 * re-reads everything up to the cursor and compares it with the entries, or touches just the
 * written rows. Both paths build candidates with the same helpers, so a transfer is placed and
 * shown alike however it was reached.
 */
#include "application/ledger/transaction_list_window.h"

#include <algorithm>
#include <functional>
#include <set>

#include "data/repositories/mappers/mappers.h"
#include "domain/entities/ledger_category_keys.h"

namespace lumarest {
namespace {

using KeyedRow = TransactionDao::KeyedRow;
using ListPlace = TransactionDao::ListPlace;

// List order: newest date first, then newest recorded first, then storage order.
bool comesBefore(const ListPlace& a, const ListPlace& b) {
    if (a.date != b.date) return a.date > b.date;
    if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
    return a.rowid < b.rowid;
}

// The same three fields as comesBefore: two places are equal exactly when neither comes before the
// other.
bool samePlace(const ListPlace& a, const ListPlace& b) {
    return a.date == b.date && a.createdAt == b.createdAt && a.rowid == b.rowid;
}

ListPlace placeOf(const KeyedRow& row) { return {row.row.date, row.row.createdAt, row.rowid}; }

// Both conditions count: a row in the transfer category without a transfer id is listed as a
// single row. Callers dereference transferId after this returns true.
bool isTransferLeg(const TransactionsRow& row) { return row.category == kTransferCategory && row.transferId.has_value(); }

}  // namespace

TransactionListWindow::TransactionListWindow(AppDatabase& db, Origin origin, int pageSize)
    : db_(db), origin_(std::move(origin)), pageSize_(pageSize) {}

TransactionListWindow::Change TransactionListWindow::update(const WrittenRows& written) {
    try {
        // An empty list has no cursor either, but its first read sets atEnd_, so later writes to
        // it take the row-by-row path instead of reloading.
        const bool firstLook = !cursor_ && !atEnd_;
        return written.unknown || stale_ || firstLook ? reload() : applyRows(written.rowids);
    } catch (...) {
        // The rowids of this commit are not kept, so applying the next commit alone would leave a
        // gap; the flag holds until a reload succeeds.
        stale_ = true;
        throw;
    }
}

TransactionListWindow::Change TransactionListWindow::fetchMore() {
    Change change;
    if (!atEnd_) {
        const auto page = db_.transactionDao().selectPage(origin_, cursor_, pageSize_);
        // Candidates are gathered before any member changes, so a read that throws leaves the
        // cursor and entries as they were.
        std::vector<Candidate> read;
        for (const KeyedRow& row : page)
            if (auto candidate = candidateAt(row)) read.push_back(std::move(*candidate));
        // The cursor follows the last row read, even if that row is a transfer leg that shows
        // nothing. A page can therefore insert fewer rows than pageSize_ without being the last.
        if (!page.empty()) cursor_ = placeOf(page.back());
        // Only a short page proves the end: with 40 rows and pages of 20, the second page is full
        // and a third, empty one sets atEnd_.
        atEnd_ = static_cast<int>(page.size()) < pageSize_;
        for (Candidate& candidate : read) {
            change.inserted.emplace_back(static_cast<int>(entries_.size()), std::move(candidate.shown));
            entries_.push_back(std::move(candidate.entry));
        }
    }
    change.atEnd = atEnd_;
    return change;
}

// Reads every row up to the cursor again (one page when nothing was loaded)
// and reports the rows that differ: those equal at the top and at the bottom stay.
TransactionListWindow::Change TransactionListWindow::reload() {
    // The new state is built in locals and stored after the last read, so an error midway keeps
    // the old entries for the next comparison.
    const std::optional<ListPlace> loadedUpTo = cursor_;
    std::vector<Candidate> read;
    std::optional<ListPlace> cursor;
    bool atEnd = false;
    for (bool more = true; more;) {
        const auto page = db_.transactionDao().selectPage(origin_, cursor, pageSize_);
        atEnd = static_cast<int>(page.size()) < pageSize_;
        more = !atEnd && loadedUpTo;
        for (const KeyedRow& row : page) {
            const ListPlace place = placeOf(row);
            // With pages of 20 and a cursor at row 50, three pages are read and the third is cut
            // after its tenth row. The rows past the old cursor are left for fetchMore, so the end
            // is no longer reached even if it was before.
            if (loadedUpTo && comesBefore(*loadedUpTo, place)) {
                more = false;
                atEnd = false;
                break;
            }
            cursor = place;
            if (auto candidate = candidateAt(row)) read.push_back(std::move(*candidate));
        }
    }

    auto same = [](const Entry& a, const Entry& b) { return samePlace(a.place, b.place) && a.fingerprint == b.fingerprint; };
    std::size_t top = 0;
    while (top < entries_.size() && top < read.size() && same(entries_[top], read[top].entry)) ++top;
    std::size_t bottom = 0;
    // The bounds exclude what the top already matched, so no row is counted at both ends. Going
    // from A B C D to A X C D gives top 1 and bottom 2: position 1 is removed and X is inserted at
    // 1.
    while (bottom < entries_.size() - top && bottom < read.size() - top &&
           same(entries_[entries_.size() - 1 - bottom], read[read.size() - 1 - bottom].entry))
        ++bottom;

    Change change;
    for (std::size_t i = entries_.size() - bottom; i-- > top;) change.removed.push_back(static_cast<int>(i));
    for (std::size_t i = top; i < read.size() - bottom; ++i)
        change.inserted.emplace_back(static_cast<int>(i), std::move(read[i].shown));
    entries_.clear();
    for (Candidate& candidate : read) entries_.push_back(std::move(candidate.entry));
    cursor_ = cursor;
    atEnd_ = atEnd;
    stale_ = false;
    change.atEnd = atEnd_;
    return change;
}

// Reads the written rows and the transfers they belong to (before and after
// the write), drops the loaded rows they stood for, and places what they are
// now, when it lies within the loaded part.
TransactionListWindow::Change TransactionListWindow::applyRows(std::vector<std::int64_t> rowids) {
    // Sorted for the binary search in `written`, and without duplicates so that a row written
    // twice in a commit is read and placed once.
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    auto written = [&](const Entry& entry) {
        return std::any_of(entry.rowids.begin(), entry.rowids.end(),
                           [&](std::int64_t rowid) { return std::binary_search(rowids.begin(), rowids.end(), rowid); });
    };

    std::set<std::string> transfers;
    std::vector<Candidate> arriving;
    for (std::int64_t rowid : rowids) {
        const auto row = db_.transactionDao().selectKeyedByRowid(rowid);
        if (!row) continue;  // deleted
        // A leg is queued by its transfer whatever its origin, since transferCandidate filters the
        // legs. The set makes two written legs yield one candidate.
        if (isTransferLeg(row->row)) transfers.insert(*row->row.transferId);
        else if (passes(row->row)) arriving.push_back(singleCandidate(*row));
    }
    // A leg that was deleted or detached no longer names its transfer in the database, but the
    // loaded entry still does; without this the remaining leg would vanish from the list.
    for (const Entry& entry : entries_)
        if (entry.transferId && written(entry)) transfers.insert(*entry.transferId);
    for (const std::string& transferId : transfers)
        if (auto candidate = transferCandidate(transferId)) arriving.push_back(std::move(*candidate));
    std::erase_if(arriving, [&](const Candidate& c) { return !isLoaded(c.entry.place); });
    // Inserting in list order makes each reported position final, because later arrivals land
    // after earlier ones.
    std::sort(arriving.begin(), arriving.end(),
              [](const Candidate& a, const Candidate& b) { return comesBefore(a.entry.place, b.entry.place); });

    // An entry also leaves when another leg of its transfer was written, as its place or shown leg
    // may have changed. A row rewritten with equal content is removed and inserted again.
    auto leaving = [&](const Entry& entry) {
        return written(entry) || (entry.transferId && transfers.count(*entry.transferId) > 0);
    };
    Change change;
    // Positions are recorded before erasing, since they refer to the list before the change.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (leaving(entries_[i])) change.removed.push_back(static_cast<int>(i));
    std::erase_if(entries_, leaving);
    for (Candidate& candidate : arriving) {
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), candidate.entry.place,
                                         [](const Entry& e, const ListPlace& p) { return comesBefore(e.place, p); });
        change.inserted.emplace_back(static_cast<int>(at - entries_.begin()), std::move(candidate.shown));
        entries_.insert(at, std::move(candidate.entry));
    }
    change.atEnd = atEnd_;
    return change;
}

std::optional<TransactionListWindow::Candidate> TransactionListWindow::candidateAt(const KeyedRow& row) {
    if (!isTransferLeg(row.row)) {
        if (!passes(row.row)) return std::nullopt;
        return singleCandidate(row);
    }
    // A transfer stands at its first leg of the origin; its other legs show nothing.
    auto candidate = transferCandidate(*row.row.transferId);
    if (!candidate || candidate->entry.place.rowid != row.rowid) return std::nullopt;
    return candidate;
}

// Builds the one entry of a transfer from its legs that belong to the origin, or nothing if none
// does. The first such leg in query order fixes the place.
std::optional<TransactionListWindow::Candidate> TransactionListWindow::transferCandidate(const std::string& transferId) {
    std::vector<std::int64_t> legs;
    std::optional<ListPlace> first;
    std::optional<Transaction> shown;
    for (KeyedRow& row : db_.transactionDao().selectKeyedByTransferId(transferId)) {
        if (!isTransferLeg(row.row) || !passes(row.row)) continue;
        legs.push_back(row.rowid);
        if (!first) first = placeOf(row);
        // The place is taken above because this moves the row's contents away.
        Transaction leg = toEntity(std::move(row.row));
        // The first expense leg wins over any other, and otherwise the first leg stays. An income
        // leg followed by an expense leg shows the expense at the income leg's place.
        const bool outgoing = leg.type == TxType::expense && !(shown && shown->type == TxType::expense);
        if (!shown || outgoing) shown = std::move(leg);
    }
    if (!first) return std::nullopt;
    const std::size_t fingerprint = std::hash<Transaction>{}(*shown);
    return Candidate{{*first, std::move(legs), transferId, fingerprint}, std::move(*shown)};
}

TransactionListWindow::Candidate TransactionListWindow::singleCandidate(const KeyedRow& row) const {
    Transaction shown = toEntity(row.row);
    const std::size_t fingerprint = std::hash<Transaction>{}(shown);
    return {{placeOf(row), {row.rowid}, std::nullopt, fingerprint}, std::move(shown)};
}

bool TransactionListWindow::isLoaded(const ListPlace& place) const {
    // The cursor row itself counts as loaded. At the end there is nothing left to page in, so
    // every place does.
    return atEnd_ || (cursor_ && !comesBefore(*cursor_, place));
}

bool TransactionListWindow::passes(const TransactionsRow& row) const {
    if (origin_.account) return row.account == origin_.account;
    if (origin_.card) return row.card == origin_.card;
    return true;
}

}  // namespace lumarest
