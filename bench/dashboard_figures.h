#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "application/reports/derived_value.h"
#include "application/reports/report_queries.h"
#include "data/database/tables/tables.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "open_ledger.h"

namespace lumarest::bench {

// The dashboard's figures: the month, the six-month trend and the budget (a
// budget is set, so that it is computed too).
inline void setBenchBudget(AppContainer& c) {
    c.ledgerWorkerProvider().run([&] { c.configRepositoryProvider().set(std::string(kMonthlyBudgetKey), "250000"); });
}

// Reads all three in full, in one read job on the ledger worker: the dashboard's first look.
class DashboardFiguresInFull {
public:
    explicit DashboardFiguresInFull(OpenLedger& ledger) : ledger_(ledger) { setBenchBudget(ledger.container()); }
    void read() {
        const WrittenTables unknown = [] {
            WrittenTables tables;
            tables[std::string(TransactionsRow::kTable)].markUnknown();
            tables[std::string(ConfigRow::kTable)].markUnknown();
            return tables;
        }();
        ledger_.worker().submitRead([&] {
            benchmark::DoNotOptimize(summary_.update(unknown));
            benchmark::DoNotOptimize(trend_.update(unknown));
            benchmark::DoNotOptimize(budget_.update(unknown));
        }).get();
    }

private:
    AppContainer& c() { return ledger_.container(); }

    OpenLedger& ledger_;
    IncrementalQuery<MonthlySummary> summary_ =
        monthlySummaryQuery(c().appDatabaseProvider(), c().transactionRepositoryProvider(), c().clockProvider());
    IncrementalQuery<std::vector<MonthlySummary>> trend_ =
        monthlyExpenseTrendQuery(c().appDatabaseProvider(), c().transactionRepositoryProvider(), c().clockProvider());
    IncrementalQuery<BudgetStatus> budget_ = budgetStatusQuery(
        c().configRepositoryProvider(), c().appDatabaseProvider(), c().transactionRepositoryProvider(), c().clockProvider());
};

// Follows the application's three derived values, as the dashboard does, and
// records when the last of them arrived.
class FollowedDashboardFigures {
public:
    using Stopwatch = std::chrono::steady_clock;

    explicit FollowedDashboardFigures(AppContainer& c) {
        setBenchBudget(c);
        summary_ = c.monthlySummaryProvider().listen([this](const auto&) { arrived(); });
        trend_ = c.monthlyExpenseTrendProvider().listen([this](const auto&) { arrived(); });
        budget_ = c.budgetStatusProvider().listen([this](const auto&) { arrived(); });
    }
    int deliveries() {
        std::lock_guard lock(mutex_);
        return deliveries_;
    }
    // Waits until `n` deliveries (of all three together) have arrived; when the last did.
    Stopwatch::time_point waitFor(int n) {
        std::unique_lock lock(mutex_);
        delivered_.wait(lock, [&] { return deliveries_ >= n; });
        return arrivedAt_;
    }

private:
    void arrived() {
        std::lock_guard lock(mutex_);
        arrivedAt_ = Stopwatch::now();
        ++deliveries_;
        delivered_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable delivered_;
    int deliveries_ = 0;
    Stopwatch::time_point arrivedAt_;
    DerivedValue<MonthlySummary>::Listening summary_;
    DerivedValue<std::vector<MonthlySummary>>::Listening trend_;
    DerivedValue<BudgetStatus>::Listening budget_;
};

}  // namespace lumarest::bench
