// Importing a bank statement of 100,000 lines into the generated ledger of
// 100,000 transactions: reading the CSV, matching every line against the
// account's stored movements, guessing categories, recording the new lines
// through the add-transaction use case and the durable commit. Beside it the
// floor: the same number of rows stored straight through the repository in
// one job, and (ledger_operations_bench) one durable commit of one row.

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "application/import/statement_import_service.h"
#include "domain/repositories/import_store.h"
#include "domain/repositories/repositories.h"
#include "open_ledger.h"
#include "platform/uuid.h"

namespace lumarest::bench {
namespace {

constexpr int kStatementLines = 100000;
constexpr const char* kAccount = "Cuenta 1";

constexpr std::array kMerchants = {"SUPERMERCADO DIA", "CAFE LA ESQUINA", "FARMACIA CRUZ", "GASOLINERA SUR",
                                   "CINE CENTRO",      "UBER *TRIP",      "LIBRERIA SOL",  "PANADERIA REAL",
                                   "NOMINA ACME",      "RECIBO LUZ",      "NETFLIX.COM",   "FERRETERIA ROCA"};

std::string amountText(std::int64_t cents) {
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    const std::int64_t fraction = magnitude % 100;
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "," + (fraction < 10 ? "0" : "") +
           std::to_string(fraction);
}

std::string dayFirst(const DateOnly& d) {
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d.day()) + "/" + two(d.month()) + "/" + std::to_string(d.year());
}

// A bank's CSV (semicolons, decimal commas, day-first dates) over the
// ledger's ten years: mostly new movements, 3% already in the ledger as they
// are and 2% a few days off with other words (probable).
const std::filesystem::path& statementFile() {
    static const testing::TempDir dir;
    static const std::filesystem::path file = [] {
        OpenLedger ledger;
        auto& c = ledger.container();
        const auto stored = ledger.worker().submitRead([&] {
            auto all = c.transactionRepositoryProvider().getAll();
            std::erase_if(all, [](const Transaction& t) {
                return t.account != kAccount || (t.type != TxType::expense && t.type != TxType::income);
            });
            return all;
        }).get();
        std::mt19937 rng(7);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const DateOnly last = LedgerShape{}.lastDay;
        const int span = last.difference(last.addMonths(-120));
        std::ofstream csv(dir.path() / "extracto.csv");
        csv << "Fecha;Concepto;Importe\n";
        for (int i = 0; i < kStatementLines; ++i) {
            const int kind = pick(100);
            if (kind < 5 && !stored.empty()) {
                const Transaction& t = stored[static_cast<std::size_t>(pick(static_cast<int>(stored.size())))];
                const Money signedAmount = t.type == TxType::income ? t.amount : -t.amount;
                const bool exact = kind < 3;
                csv << dayFirst(exact ? t.date : t.date.addDays(1 + pick(5))) << ';'
                    << (exact ? t.description : std::string("PAGO TPV ") + std::to_string(i)) << ';'
                    << amountText(signedAmount.cents()) << '\n';
                continue;
            }
            const bool income = kind >= 97;
            csv << dayFirst(last.addDays(-pick(span))) << ';' << kMerchants[income ? 8 : pick(12)] << ' ' << pick(1000)
                << ';' << amountText(income ? 100000 + pick(300000) : -(100 + pick(60000))) << '\n';
        }
        return dir.path() / "extracto.csv";
    }();
    return file;
}

void BM_ImportCsvStatementOf100kLines(benchmark::State& state) {
    const auto& file = statementFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto ledger = std::make_unique<OpenLedger>();
        auto& service = ledger->container().statementImportServiceProvider();
        state.ResumeTiming();
        const auto source = service.open(file);
        const ImportRequest request{.statement = service.read(source),
                                    .target = {TargetKind::account, kAccount},
                                    .includeProbable = false,
                                    .payingAccount = std::nullopt,
                                    .choices = {}};
        const auto outcome = service.commit(request, source);
        state.PauseTiming();
        if (!outcome.isSuccess()) {
            state.SkipWithError(outcome.failure().message().c_str());
            break;
        }
        const auto& plan = outcome.value().plan;
        state.counters["recorded"] = static_cast<double>(plan.recordCount());
        state.counters["same"] = static_cast<double>(plan.countOf(MatchTier::same));
        state.counters["probable"] = static_cast<double>(plan.countOf(MatchTier::probable));
        ledger.reset();
        state.ResumeTiming();
    }
    state.counters["lines_per_s"] = benchmark::Counter(kStatementLines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportCsvStatementOf100kLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor: 100,000 transactions stored through the repository alone (no
// reading, matching, categories or balances) in one job and its durable commit,
// with the same deferred upkeep as an import's.
void BM_StoreRowsOf100kLinesFloor(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ledger = std::make_unique<OpenLedger>();
        auto& transactions = ledger->container().transactionRepositoryProvider();
        auto& store = ledger->container().importStoreProvider();
        std::vector<Transaction> rows(kStatementLines);
        for (int i = 0; i < kStatementLines; ++i) {
            rows[i].id = newUuidV4();  // random keys, as the import's
            rows[i].amount = Money(100 + i % 5000);
            rows[i].description = std::string(kMerchants[i % kMerchants.size()]) + " " + std::to_string(i % 1000);
            rows[i].category = "other";
            rows[i].date = LedgerShape{}.lastDay.addDays(-(i % 3650));
            rows[i].account = kAccount;
        }
        state.ResumeTiming();
        ledger->worker().run([&] {
            store.appendingTransactions([&] {
                for (const auto& row : rows) transactions.add(row);
            });
        });
        state.PauseTiming();
        ledger.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreRowsOf100kLinesFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace lumarest::bench
