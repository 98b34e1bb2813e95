// Reports and start-of-month jobs on the generated ledger of 100,000
// transactions over ten years, "today" being its last day. The work runs on
// the ledger worker thread: the CPU column is the whole process's CPU time,
// the figure to read on a busy machine.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "application/ledger/ledger_worker.h"
#include "application/ledger/search_index_upkeep.h"
#include "application/providers/app_container.h"
#include "application/reports/report_queries.h"
#include "application/services/card_billing_cycle_scheduler.h"
#include "application/startup/startup_job.h"
#include "data/database/app_database.h"
#include "data/database/transaction_search_index.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/search_transactions_use_case.h"
#include "dashboard_figures.h"
#include "open_ledger.h"
#include "support/raw_sqlite.h"

namespace lumarest::bench {
namespace {

// What the dashboard computes on its first look.
void BM_DashboardReports(benchmark::State& state) {
    OpenLedger ledger;
    DashboardFiguresInFull figures(ledger);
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

// A copy of the ledger file as an older version wrote it, without the text index.
class FileWithoutSearchIndex {
public:
    FileWithoutSearchIndex() {
        copyLedger(cachedLedgerFile(), dir_.path());
        testing::RawSqlite(dir_.path() / std::string(kDatabaseFileName))
            .exec("DROP TRIGGER transactions_search_on_insert; DROP TRIGGER transactions_search_on_update;"
                  "DROP TRIGGER transactions_search_on_delete; DROP TABLE transactions_search;"
                  "DROP TABLE transactions_search_text; DROP TABLE transactions_search_pending;");
    }
    const std::filesystem::path& directory() const { return dir_.path(); }

private:
    testing::TempDir dir_;
};

// Opening such a file: the index is created empty, every row pending, before the file is in use.
void BM_OpenWithoutTheSearchIndex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileWithoutSearchIndex file;
        state.ResumeTiming();
        AppContainer container({.dataDirectory = file.directory()});
        container.ledgerWorkerProvider().run([] {});
    }
}
BENCHMARK(BM_OpenWithoutTheSearchIndex)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Then one batch of the background upkeep, with its durable commit: the
// longest a job the user asks for waits behind it.
void BM_SearchIndexBatch(benchmark::State& state) {
    FileWithoutSearchIndex file;
    AppContainer container({.dataDirectory = file.directory()});
    auto& worker = container.ledgerWorkerProvider();
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    for (auto _ : state)
        after = worker.run([&] {
            return *TransactionSearchIndex(container.appDatabaseProvider()).catchUpAfter(after, kSearchIndexBatch);
        });
    state.counters["rows"] = static_cast<double>(kSearchIndexBatch);
}
BENCHMARK(BM_SearchIndexBatch)->Iterations(20)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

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
        startupJob(container).run();
    }
}
BENCHMARK(BM_StartupNewMonthAndCycle)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
