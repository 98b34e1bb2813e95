/*
 * Computes monthly summaries from a kept window of transaction figures, so that a commit costs
 * only the rows it wrote. A call reloads the window when the date span changed or the written rows
 * are unknown, and otherwise patches it row by row. Then it tallies every kept figure again.
 * figures_ holds the figures in list order and places_ finds a row's entry by rowid, so both must
 * change together.
 */
#include "application/reports/month_figures_window.h"

#include <utility>

#include "data/repositories/transaction_finder.h"
#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {

// Later dates sort first, then later creation times. The rowid separates rows that tie on both,
// which would otherwise overwrite each other.
bool MonthFiguresWindow::Place::operator<(const Place& other) const {
    if (date != other.date) return date > other.date;
    if (createdAt != other.createdAt) return createdAt > other.createdAt;
    return rowid < other.rowid;
}

MonthFiguresWindow::MonthFiguresWindow(AppDatabase& db, TransactionRepository& transactions)
    : db_(db), transactions_(transactions) {}

std::vector<MonthlySummary> MonthFiguresWindow::summaries(const WrittenRows& written, const DateOnly& first,
                                                          const DateOnly& last) {
    const TransactionQuery months = monthsQuery(first, last);
    const auto range = dateRangeOf(months);
    // If a read throws halfway, the range stays empty and the next call reloads instead of
    // patching a half-updated window.
    const auto kept = std::exchange(range_, std::nullopt);  // until this call succeeds
    MonthTallies tallies(first, last);
    const auto add = [&](const TransactionFigures& f) { tallies.add(f.date, f.type, f.amount, f.category); };
    // This path bypasses the window and leaves the range empty, so the next windowed call reloads.
    if (!range || db_.transactionDao().hasIrregularRows()) {
        for (const TransactionFigures& figures : transactions_.findFigures(months)) add(figures);
        return tallies.summaries();
    }
    const bool sameSpan = kept && kept->low == range->low && kept->high == range->high;
    if (!sameSpan || written.unknown) reload(*range);
    else apply(written.rowids, *range);
    range_ = range;
    for (const auto& [place, figures] : figures_) add(figures);
    return tallies.summaries();
}

void MonthFiguresWindow::reload(const TransactionDao::DateRange& range) {
    figures_.clear();
    places_.clear();
    db_.transactionDao().scanFigures(range, [&](const TransactionDao::FiguresRow& row) { insert(row); });
}

void MonthFiguresWindow::apply(const std::vector<std::int64_t>& rowids, const TransactionDao::DateRange& range) {
    for (std::int64_t rowid : rowids) {
        // The old entry goes first, because an edit may have changed its sort key. A deleted row,
        // or one moved from March to April in a March window, is not inserted again.
        if (const auto place = places_.find(rowid); place != places_.end()) {
            figures_.erase(place->second);
            places_.erase(place);
        }
        auto row = db_.transactionDao().selectFigures(rowid);
        if (row && row->date >= range.low && row->date <= range.high) insert(std::move(*row));
    }
}

void MonthFiguresWindow::insert(TransactionDao::FiguresRow row) {
    // Copied out before the row is moved from.
    const std::int64_t rowid = row.rowid, createdAt = row.createdAt;
    TransactionFigures figures = toFigures(std::move(row));
    const Place place{figures.date, createdAt, rowid};
    figures_.insert_or_assign(place, std::move(figures));
    places_.insert_or_assign(rowid, place);
}

}  // namespace lumarest
