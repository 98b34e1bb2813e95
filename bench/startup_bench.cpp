// Start-up job and the wallet's recent movements on the generated ledger
// (the transactions list is in transaction_list_bench.cpp).

#include <benchmark/benchmark.h>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/queries/recent_movements_query.h"
#include "application/startup/startup_job.h"
#include "dashboard_figures.h"
#include "domain/repositories/repositories.h"
#include "ledger_generator.h"
#include "support/temp_dir.h"

namespace lumarest::bench {
namespace {

std::shared_ptr<const Clock> clockOnLastDay() {
    const DateOnly today = LedgerShape{}.lastDay;
    return std::make_shared<FixedClock>(
        Instant(std::chrono::sys_days(std::chrono::year(today.year()) / today.month() / today.day())), today);
}

void BM_StartupJob(benchmark::State& state) {
    testing::TempDir dir;
    copyLedger(cachedLedgerFile(), dir.path());
    AppContainer warm({.dataDirectory = dir.path(), .clock = clockOnLastDay()});
    startupJob(warm).run();  // the month's first start has run: nothing is due now
    for (auto _ : state) {
        AppContainer container({.dataDirectory = dir.path(), .clock = clockOnLastDay()});
        startupJob(container).run();
    }
}
BENCHMARK(BM_StartupJob)->Unit(benchmark::kMillisecond);

// What the dashboard waits for at launch: the file opened, the start-up job
// run, then the month, the trend and the budget read in full and delivered.
void BM_LaunchToDashboardFigures(benchmark::State& state) {
    testing::TempDir dir;
    copyLedger(cachedLedgerFile(), dir.path());
    {
        AppContainer warm({.dataDirectory = dir.path(), .clock = clockOnLastDay()});
        startupJob(warm).run();
    }
    for (auto _ : state) {
        AppContainer container({.dataDirectory = dir.path(), .clock = clockOnLastDay()});
        startupJob(container).run();
        FollowedDashboardFigures(container).waitFor(3);
    }
}
BENCHMARK(BM_LaunchToDashboardFigures)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What the wallet's account tiles read again after every write: each account's
// four newest movements.
void BM_RecentMovementsOfEveryAccount(benchmark::State& state) {
    testing::TempDir dir;
    copyLedger(cachedLedgerFile(), dir.path());
    AppContainer container({.dataDirectory = dir.path()});
    auto query = recentMovementsQuery(container.accountRepositoryProvider(),
                                      container.transactionRepositoryProvider(), 4);
    std::size_t accounts = 0;
    for (auto _ : state) accounts = container.ledgerWorkerProvider().run(query.load).size();
    state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(BM_RecentMovementsOfEveryAccount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
