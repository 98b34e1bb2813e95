// The transactions list and the dashboard as the screens keep them current,
// on the generated ledger (100,000 transactions, or LUMAREST_BENCH_TRANSACTIONS):
// opening the list, a commit reaching the list, the dashboard's figures after
// a commit. Times are wall-clock: the work runs on the ledger worker's thread.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "application/ledger/live_transaction_list.h"
#include "domain/repositories/repositories.h"
#include "dashboard_figures.h"
#include "open_ledger.h"

namespace lumarest::bench {
namespace {

using Stopwatch = std::chrono::steady_clock;

// What the screen asks for at a time.
constexpr int kPageSize = 100;

// The screen's live list; records when each change arrived.
class WatchedList {
public:
    WatchedList(OpenLedger& ledger, TransactionListOrigin origin = {})
        : list_(ledger.worker(), std::move(origin), kPageSize, [this](const LiveValue<TransactionListChange>& value) {
              const auto& change = std::get<TransactionListChange>(value);
              std::lock_guard lock(mutex_);
              inserted_ += change.inserted.size();
              arrivedAt_ = Stopwatch::now();
              ++deliveries_;
              delivered_.notify_all();
          }) {}
    // Waits for the delivery numbered `n` (from 1) and returns when it arrived.
    Stopwatch::time_point waitFor(int n) {
        std::unique_lock lock(mutex_);
        delivered_.wait(lock, [&] { return deliveries_ >= n; });
        return arrivedAt_;
    }
    int deliveries() {
        std::lock_guard lock(mutex_);
        return deliveries_;
    }
    std::size_t inserted() {
        std::lock_guard lock(mutex_);
        return inserted_;
    }

private:
    std::mutex mutex_;
    std::condition_variable delivered_;
    int deliveries_ = 0;
    std::size_t inserted_ = 0;
    Stopwatch::time_point arrivedAt_;
    LiveTransactionList list_;  // last: stopped before what its deliveries use
};

// An expense recorded late on the ledger's last day: the newest, at the top of the list.
Transaction newExpense(int serial) {
    const DateOnly today = LedgerShape{}.lastDay;
    const auto lateToday = std::chrono::sys_days(std::chrono::year(today.year()) / today.month() / today.day()) +
                           std::chrono::hours(23) + std::chrono::seconds(serial);
    Transaction t;
    t.id = "bench-" + std::to_string(serial);
    t.amount = Money(100);
    t.description = "x";
    t.category = "food";
    t.date = today;
    t.createdAt = std::chrono::time_point_cast<std::chrono::milliseconds>(lateToday);
    t.account = "Cuenta 1";
    return t;
}

// Opening the list: its first page, read from the date index, delivered.
void BM_TransactionListOpen(benchmark::State& state) {
    OpenLedger ledger;
    std::size_t rows = 0;
    for (auto _ : state) {
        WatchedList list(ledger);
        list.waitFor(1);
        rows = list.inserted();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TransactionListOpen)->UseRealTime()->Unit(benchmark::kMillisecond);

// As above, narrowed to one card (its own index).
void BM_TransactionListOpenOneCard(benchmark::State& state) {
    OpenLedger ledger;
    for (auto _ : state) {
        WatchedList list(ledger, {.card = "Tarjeta 3"});
        list.waitFor(1);
    }
}
BENCHMARK(BM_TransactionListOpenOneCard)->UseRealTime()->Unit(benchmark::kMillisecond);

// Records a new expense per iteration and times it from its durable commit to
// the last of the `perCommit` deliveries it causes, both taken on the worker thread.
template <class Follower>
void timeCommitToDeliveries(benchmark::State& state, OpenLedger& ledger, Follower& follower, int perCommit) {
    auto& worker = ledger.worker();
    int serial = 0;
    for (auto _ : state) {
        const int next = follower.deliveries() + perCommit;
        const auto committed = worker.submitSequence([&] {
            worker.run([&] { ledger.container().transactionRepositoryProvider().add(newExpense(++serial)); });
            return Stopwatch::now();  // the deliveries are queued behind this job
        }).get();
        state.SetIterationTime(std::chrono::duration<double>(follower.waitFor(next) - committed).count());
    }
}

// From the commit to the change carrying the new row: the time a screen waits beyond the commit.
void BM_TransactionListCommitToRow(benchmark::State& state) {
    OpenLedger ledger;
    WatchedList list(ledger);
    list.waitFor(1);
    timeCommitToDeliveries(state, ledger, list, 1);
    state.counters["rows_delivered"] = static_cast<double>(list.inserted());
}
BENCHMARK(BM_TransactionListCommitToRow)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the commit to the last of the dashboard's figures (the month, the
// six-month trend and the budget) computed again and delivered.
void BM_DashboardFiguresAfterCommit(benchmark::State& state) {
    OpenLedger ledger;
    FollowedDashboardFigures figures(ledger.container());
    figures.waitFor(3);
    timeCommitToDeliveries(state, ledger, figures, 3);
}
BENCHMARK(BM_DashboardFiguresAfterCommit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
