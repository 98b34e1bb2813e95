/*
 * Records a planned statement line by line and ties each new transaction to one import batch. The
 * plan is made first, and its count of lines to record decides whether anything is written at all.
 * The batch is stored before the lines that carry its id. A line the add-transaction use case
 * refuses stops the loop, and its failure becomes the result of the whole call.
 */
#include "domain/usecases/import/import_statement_use_case.h"

namespace lumarest {
namespace {

// Often enough for a progress bar, rarely enough to cost nothing.
constexpr std::size_t kProgressSteps = 100;

}  // namespace

Result<ImportOutcome> ImportStatementUseCase::call(const ImportRequest& request, const ImportSource& source,
                                                   const IdGenerator& newId, const ImportProgress& progress) {
    auto planned = planner_.plan(request);
    if (!planned.isSuccess()) return planned.failure();
    ImportOutcome outcome{.plan = std::move(planned).value(), .batch = std::nullopt, .balance = std::nullopt};
    outcome.balance = outcome.plan.balance;
    const std::size_t total = outcome.plan.recordCount();
    if (total == 0) return Result<ImportOutcome>::success(std::move(outcome));

    const ImportBatch batch{.id = newId(),
                            .createdAt = clock_.now(),
                            .fileName = source.fileName,
                            .format = source.format,
                            .targetKind = outcome.plan.target.kind,
                            .target = outcome.plan.target.name,
                            .lineCount = static_cast<int>(total)};
    store_.addBatch(batch);
    // With 2500 lines progress is told every 25, and with 40 lines every single one, as the
    // division gives 0 and is raised to 1.
    const std::size_t every = std::max<std::size_t>(1, total / kProgressSteps);
    std::size_t recorded = 0;
    std::optional<DomainFailure> refused;
    store_.appendingTransactions([&] {
        for (const auto& line : outcome.plan.lines) {
            if (!line.willRecord()) continue;
            const auto result = record(line, outcome.plan.target, batch.id, newId);
            if (!result.isSuccess()) {
                // The return leaves only the lambda, so the failure is carried out through
                // refused. The batch and earlier lines have been passed to the store by then, and
                // undoing them is left to the ledger operation around this call.
                refused = result.failure();
                return;
            }
            // The second test makes sure the end is told: 1005 lines give a step of 10, which
            // would stop at 1000.
            if (progress && (++recorded % every == 0 || recorded == total)) progress(recorded, total);
        }
    });
    if (refused) return *refused;
    outcome.batch = batch;
    // Read back from the repositories after recording, in place of the balance the plan had
    // foreseen.
    outcome.balance = storedBalance(outcome.plan, request.statement.balance);
    return Result<ImportOutcome>::success(std::move(outcome));
}

Result<> ImportStatementUseCase::record(const PlannedLine& planned, const ResolvedTarget& target,
                                        const std::string& batchId, const IdGenerator& newId) {
    const StatementLine& line = planned.line;
    // The type carries the direction, so the amount goes in without its sign: -45.90 on an account
    // becomes an expense of 45.90.
    AddTransactionUseCase::Input input{.type = planned.recordedType,
                                       .amount = line.amount.isNegative() ? -line.amount : line.amount,
                                       .description = line.description,
                                       .category = planned.category.category,
                                       .date = line.date,
                                       .funds = FundsCheck::alreadySettled};
    if (target.kind == TargetKind::account) {
        input.account = target.name;
    } else {
        // The paying account is set for card payments and empty for charges.
        input.card = target.name;
        input.account = planned.payingAccount;
    }
    std::string transactionId;
    // Wraps the generator to catch the id given to the new transaction, which addLine needs to
    // link it to its batch and source line.
    const IdGenerator keepingId = [&] { return transactionId = newId(); };
    const auto result = addTransaction_.call(input, keepingId);
    if (!result.isSuccess()) return result;
    store_.addLine({transactionId, batchId, line.fitId, line.sourceLine});
    return result;
}

std::optional<BalanceComparison> ImportStatementUseCase::storedBalance(const ImportPlan& plan,
                                                                       const std::optional<StatementBalance>& stated) {
    if (!stated) return std::nullopt;
    if (plan.target.kind == TargetKind::account) {
        const auto account = accounts_.findByIdOrName(plan.target.id);
        return account ? std::optional(compareBalance(*stated, *account)) : std::nullopt;
    }
    const auto card = cards_.findByIdOrName(plan.target.id);
    return card ? std::optional(compareBalance(*stated, *card)) : std::nullopt;
}

}  // namespace lumarest
