// Ledger operations on the generated ledger of 100,000 transactions, each one
// ledger job with its durable commit (WAL, synchronous FULL), measured in
// wall-clock time because the work runs on the ledger worker's thread. The
// counter work_ms is the part spent inside the job before its commit: the
// operation's own reads and writes, without the disk sync.

#include <benchmark/benchmark.h>

#include "application/ledger/ledger_operation.h"
#include "application/providers/app_container.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "ledger_generator.h"
#include "support/temp_dir.h"

namespace lumarest::bench {
namespace {

// Names as the generator gives them.
constexpr const char* kSource = "Cuenta 1";
constexpr const char* kDestination = "Cuenta 2";
constexpr const char* kCard = "Tarjeta 1";

// A private copy of the generated ledger, opened (and migrated) before timing starts.
struct LedgerCopy {
    testing::TempDir dir;
    std::unique_ptr<AppContainer> container;
    double workMs = 0;

    LedgerCopy() {
        copyLedger(cachedLedgerFile(), dir.path());
        container = std::make_unique<AppContainer>(AppContainer::Options{.dataDirectory = dir.path()});
        container->ledgerWorkerProvider().run([] {});
    }
    // Runs one ledger operation, adding the time spent inside the job to workMs.
    template <class Operation>
    void run(benchmark::State& state, Operation operation) {
        const auto result = runLedgerOperation(container->ledgerWorkerProvider(), [&] {
            const auto start = std::chrono::steady_clock::now();
            auto outcome = operation();
            workMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            return outcome;
        });
        if (!result.isSuccess()) state.SkipWithError(result.failure().message().c_str());
    }
    // The timed operations' average work_ms; call after the loop.
    void report(benchmark::State& state) {
        state.counters["work_ms"] = benchmark::Counter(workMs, benchmark::Counter::kAvgIterations);
    }
    // Records a transaction and returns its id (the outgoing half for a transfer).
    std::string record(benchmark::State& state, AddTransactionUseCase::Input input) {
        std::vector<std::string> ids;
        const IdGenerator newId = [&] { return ids.emplace_back(newUuidV4()); };
        input.date = LedgerShape{}.lastDay;
        run(state, [&] { return container->addTransactionUseCaseProvider().call(input, newId); });
        return input.type == TxType::transfer ? ids.at(1) : ids.at(0);
    }
    // record(), outside the measurement.
    std::string prepare(benchmark::State& state, const AddTransactionUseCase::Input& input) {
        state.PauseTiming();
        const double measured = workMs;
        const auto id = record(state, input);
        workMs = measured;
        state.ResumeTiming();
        return id;
    }
    Result<> remove(const std::string& id) {
        return container->deleteTransactionUseCaseProvider().call(id);
    }
};

AddTransactionUseCase::Input expense() {
    return {.type = TxType::expense, .amount = Money(1250), .description = "Café", .category = "food",
            .account = kSource};
}

void BM_RecordExpense(benchmark::State& state) {
    LedgerCopy ledger;
    for (auto _ : state) ledger.record(state, expense());
    ledger.report(state);
}
BENCHMARK(BM_RecordExpense)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteExpense(benchmark::State& state) {
    LedgerCopy ledger;
    for (auto _ : state) {
        const auto id = ledger.prepare(state, expense());
        ledger.run(state, [&] { return ledger.remove(id); });
    }
    ledger.report(state);
}
BENCHMARK(BM_DeleteExpense)->Unit(benchmark::kMillisecond)->UseRealTime();

// Finds the two legs through the transfer_id index, not by reading the table.
void BM_DeleteTransfer(benchmark::State& state) {
    LedgerCopy ledger;
    for (auto _ : state) {
        const auto id = ledger.prepare(
            state, {.type = TxType::transfer, .amount = Money(10000), .fromAccount = kSource, .toAccount = kDestination});
        ledger.run(state, [&] { return ledger.remove(id); });
    }
    ledger.report(state);
}
BENCHMARK(BM_DeleteTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Posts the next instalment of a plan long enough never to run out.
void BM_PostInstalment(benchmark::State& state) {
    LedgerCopy ledger;
    auto& c = *ledger.container;
    const RecurringCharge plan{.id = "bench-plan",
                               .type = RecurringType::installment,
                               .description = "Televisor",
                               .automatic = true,
                               .category = "shopping",
                               .monthlyAmount = Money(2500),
                               .startDate = LedgerShape{}.lastDay,
                               .createdAt = c.clockProvider().now(),
                               .card = kCard,
                               .account = std::nullopt,
                               .totalAmount = Money(2500) * 1000000000,
                               .totalInstallments = 1000000000,
                               .remainingInstallments = 1000000000,
                               .frequency = RecurringFrequency::monthly};
    c.ledgerWorkerProvider().run([&] { c.recurringChargeRepositoryProvider().add(plan); });
    for (auto _ : state) {
        ledger.run(state, [&] {
            return c.applyRecurringChargeUseCaseProvider().call(plan.id, c.idGeneratorProvider());
        });
    }
    ledger.report(state);
}
BENCHMARK(BM_PostInstalment)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under every figure above: one job writing one settings row, its
// durable commit included.
void BM_DurableCommitOfOneRow(benchmark::State& state) {
    LedgerCopy ledger;
    auto& c = *ledger.container;
    int serial = 0;
    for (auto _ : state)
        c.ledgerWorkerProvider().run([&] { c.configRepositoryProvider().set("bench", std::to_string(++serial)); });
}
BENCHMARK(BM_DurableCommitOfOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lumarest::bench
