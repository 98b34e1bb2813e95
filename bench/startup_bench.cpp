// Start-up job, the full live transaction list and the wallet's recent
// movements on a ledger of 100,000 transactions.

#include <benchmark/benchmark.h>

#include <future>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/queries/recent_movements_query.h"
#include "application/startup/app_bootstrap.h"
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
    warm.appBootstrapProvider().run();  // the month's first start has run: nothing is due now
    for (auto _ : state) {
        AppContainer container({.dataDirectory = dir.path(), .clock = clockOnLastDay()});
        container.appBootstrapProvider().run();
    }
}
BENCHMARK(BM_StartupJob)->Unit(benchmark::kMillisecond);

void BM_LiveTransactionListFirstDelivery(benchmark::State& state) {
    testing::TempDir dir;
    copyLedger(cachedLedgerFile(), dir.path());
    AppContainer container({.dataDirectory = dir.path()});
    auto& worker = container.ledgerWorkerProvider();
    worker.run([] {});  // open the file outside the measurement
    std::size_t rows = 0;
    for (auto _ : state) {
        std::promise<std::size_t> delivered;
        auto subscription = worker.watch(container.transactionRepositoryProvider().watchAll(),
                                         std::function([&](const LiveValue<std::vector<Transaction>>& value) {
                                             delivered.set_value(std::get<0>(value).size());
                                         }));
        rows = delivered.get_future().get();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LiveTransactionListFirstDelivery)->Unit(benchmark::kMillisecond);

void BM_LiveTransactionListAfterCommit(benchmark::State& state) {
    testing::TempDir dir;
    copyLedger(cachedLedgerFile(), dir.path());
    AppContainer container({.dataDirectory = dir.path()});
    auto& worker = container.ledgerWorkerProvider();
    std::mutex mutex;
    std::condition_variable cv;
    int deliveries = 0;
    auto subscription = worker.watch(container.transactionRepositoryProvider().watchAll(),
                                     std::function([&](const LiveValue<std::vector<Transaction>>&) {
                                         std::lock_guard lock(mutex);
                                         ++deliveries;
                                         cv.notify_all();
                                     }));
    auto waitFor = [&](int n) {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return deliveries >= n; });
    };
    waitFor(1);
    int serial = 0;
    for (auto _ : state) {
        const int expected = deliveries + 1;
        worker.run([&] {
            container.transactionRepositoryProvider().add(
                Transaction{"bench-" + std::to_string(++serial), TxType::expense, Money(100), "x", "food",
                            DateOnly(2026, 12, 15), Instant(std::chrono::seconds(1797000000))});
        });
        waitFor(expected);
    }
}
BENCHMARK(BM_LiveTransactionListAfterCommit)->Unit(benchmark::kMillisecond);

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
