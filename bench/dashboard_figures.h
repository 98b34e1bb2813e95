#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "application/reports/report_queries.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "open_ledger.h"

namespace lumarest::bench {

// What the dashboard computes after each write: the month, the six-month trend
// and the budget (a budget is set, so that it is computed too).
class DashboardFigures {
public:
    explicit DashboardFigures(OpenLedger& ledger) : ledger_(ledger) {
        ledger.worker().run(
            [&] { ledger.container().configRepositoryProvider().set(std::string(kMonthlyBudgetKey), "250000"); });
    }
    // Reads all three in one read job on the ledger worker, as the screen's live lists do.
    void read() {
        ledger_.worker().submitRead([&] {
            benchmark::DoNotOptimize(summary_.load());
            benchmark::DoNotOptimize(trend_.load());
            benchmark::DoNotOptimize(budget_.load());
        }).get();
    }

private:
    AppContainer& c() { return ledger_.container(); }

    OpenLedger& ledger_;
    LiveQuery<MonthlySummary> summary_ = monthlySummaryQuery(c().transactionRepositoryProvider(), c().clockProvider());
    LiveQuery<std::vector<MonthlySummary>> trend_ =
        monthlyExpenseTrendQuery(c().transactionRepositoryProvider(), c().clockProvider());
    LiveQuery<BudgetStatus> budget_ =
        budgetStatusQuery(c().configRepositoryProvider(), c().transactionRepositoryProvider(), c().clockProvider());
};

}  // namespace lumarest::bench
