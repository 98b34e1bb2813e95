// Reports and start-of-month jobs on the generated ledger of 100,000
// transactions over ten years, "today" being its last day. The work runs on
// the ledger worker thread: the CPU column is the whole process's CPU time,
// the figure to read on a busy machine.

#include <benchmark/benchmark.h>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/reports/report_queries.h"
#include "application/services/card_billing_cycle_scheduler.h"
#include "application/startup/app_bootstrap.h"
#include "data/database/app_database.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/search_transactions_use_case.h"
#include "dashboard_figures.h"
#include "open_ledger.h"
#include "support/raw_sqlite.h"

namespace lumarest::bench {
namespace {

// What the dashboard computes after each write.
void BM_DashboardReports(benchmark::State& state) {
    OpenLedger ledger;
    DashboardFigures figures(ledger);
    for (auto _ : state) figures.read();
}
BENCHMARK(BM_DashboardReports)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void search(benchmark::State& state, const SearchTransactionsRequest& request) {
    OpenLedger ledger;
    auto& c = ledger.container();
    SearchTransactionsUseCase useCase(c.transactionRepositoryProvider(), c.clockProvider());
    std::size_t found = 0;
    for (auto _ : state)
        found = ledger.worker().submitRead([&] { return useCase.call(request).value().transactions.size(); }).get();
    state.counters["found"] = static_cast<double>(found);
}
// "cafe" is in one description of 15, so the newest 301 matches come early.
BENCHMARK_CAPTURE(search, WholeLedger_cafe, {.query = "cafe"})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
// A word in no description: the text index finds no row.
BENCHMARK_CAPTURE(search, WholeLedger_absentWord, {.query = "hotel"})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
// Largest amounts first: the matches are met in the amount index's order.
BENCHMARK_CAPTURE(search, WholeLedger_cafe_byAmount, {.query = "cafe", .sortByAmountDesc = true})
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, LastThreeMonths_cafe, {.monthsBack = 3, .query = "cafe"})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, LastThreeMonths_absentWord, {.monthsBack = 3, .query = "hotel"})
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
// Texts under three characters are beyond a trigram index: every folded text is searched.
BENCHMARK_CAPTURE(search, WholeLedger_twoLetters_byAmount, {.query = "xi", .sortByAmountDesc = true})
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, WholeLedger_absentTwoLetters, {.query = "zq"})
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Opening a ledger file that lacks the text index (written by an older
// version): the index is built from every row before the file is in use.
void BM_OpenBuildingTheSearchIndex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        testing::TempDir dir;
        copyLedger(cachedLedgerFile(), dir.path());
        testing::RawSqlite(dir.path() / std::string(kDatabaseFileName))
            .exec("DROP TRIGGER transactions_search_on_insert; DROP TRIGGER transactions_search_on_update;"
                  "DROP TRIGGER transactions_search_on_delete; DROP TABLE transactions_search;"
                  "DROP TABLE transactions_search_text; DROP TABLE transactions_search_pending;");
        state.ResumeTiming();
        AppContainer container({.dataDirectory = dir.path()});
        container.ledgerWorkerProvider().run([] {});
    }
}
BENCHMARK(BM_OpenBuildingTheSearchIndex)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The refresh of the ledger's ten cards, each with its cycle moved on.
void BM_BillingCycleRefresh10Cards(benchmark::State& state) {
    OpenLedger ledger;
    auto& c = ledger.container();
    auto& cards = c.cardRepositoryProvider();
    int refreshed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ledger.worker().run([&] {
            for (const auto& card : cards.getAll()) cards.update(copyWith(card, [](Card& k) { k.lastReset.reset(); }));
        });
        state.ResumeTiming();
        refreshed = ledger.worker().run([&] { return c.cardBillingCycleSchedulerProvider().ensureRun().value(); }).refreshedCount;
    }
    state.counters["cards"] = refreshed;
}
BENCHMARK(BM_BillingCycleRefresh10Cards)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The first start of a month in which every card's cycle has moved on: the
// file is opened, the month's ten automatic charges posted, ten cards
// refreshed, the categories checked.
void BM_StartupNewMonthAndCycle(benchmark::State& state) {
    testing::TempDir dir;
    std::shared_ptr<const Clock> clock;
    {
        OpenLedger template_;
        clock = template_.clock();
    }
    for (auto _ : state) {
        state.PauseTiming();
        copyLedger(cachedLedgerFile(), dir.path());
        state.ResumeTiming();
        AppContainer container({.dataDirectory = dir.path(), .clock = clock});
        container.appBootstrapProvider().run();
    }
}
BENCHMARK(BM_StartupNewMonthAndCycle)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
