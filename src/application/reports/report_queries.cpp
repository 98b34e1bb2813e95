/*
 * Gives each dashboard query a month window of its own, held by the closure that computes the
 * result. A commit to a listed table leads to the closure, which takes today's date from the
 * clock, passes the written transaction rows to its window and shapes the summaries that come
 * back.
 */
#include "application/reports/report_queries.h"

#include <memory>
#include <string>

#include "application/reports/month_figures_window.h"
#include "data/database/tables/tables.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {
namespace {

const std::string kTransactions(TransactionsRow::kTable);

// Today's month, kept by `window`.
MonthlySummary thisMonth(MonthFiguresWindow& window, const WrittenTables& written, const Clock& clock) {
    // Read once, so that both ends of the span lie in the same month even around midnight; a span
    // of one month yields one summary, which front() relies on.
    const DateOnly today = clock.today();
    return window.summaries(writtenTo(written, kTransactions), today, today).front();
}

}  // namespace

IncrementalQuery<MonthlySummary> monthlySummaryQuery(AppDatabase& db, TransactionRepository& transactions,
                                                     const Clock& clock) {
    // Copies of the closure share this one window and the rows it keeps. `clock` is captured by
    // reference, as `db` is by the window, so both must outlive the query.
    auto window = std::make_shared<MonthFiguresWindow>(db, transactions);
    return {{kTransactions},
            [window, &clock](const WrittenTables& written) { return thisMonth(*window, written, clock); }};
}

IncrementalQuery<std::vector<MonthlySummary>> monthlyExpenseTrendQuery(AppDatabase& db,
                                                                       TransactionRepository& transactions,
                                                                       const Clock& clock) {
    auto window = std::make_shared<MonthFiguresWindow>(db, transactions);
    return {{kTransactions}, [window, &clock](const WrittenTables& written) {
                // Worked out anew each time: once the month turns, the span differs and the window
                // reads it in full. Both bounds are dereferenced unchecked, so trendQuery must set
                // them.
                const TransactionQuery months = trendQuery(clock.today());
                return window->summaries(writtenTo(written, kTransactions), *months.fromMonth, *months.toMonth);
            }};
}

IncrementalQuery<BudgetStatus> budgetStatusQuery(ConfigRepository& config, AppDatabase& db,
                                                 TransactionRepository& transactions, const Clock& clock) {
    auto window = std::make_shared<MonthFiguresWindow>(db, transactions);
    // The config table is listed as well because the budget comes from there: changing it alters
    // the status without any transaction being written.
    return {{kTransactions, std::string(ConfigRow::kTable)}, [window, &config, &clock](const WrittenTables& written) {
                return budgetStatusOf(config, thisMonth(*window, written, clock).expense);
            }};
}

}  // namespace lumarest
