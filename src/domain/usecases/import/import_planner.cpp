/*
 * Turns a statement and the user's choices into a plan of what importing would record. It first
 * settles every name the request uses, so an unknown target or paying account fails before any
 * line is planned. Then it matches all lines together against the target's stored transactions,
 * and goes through them one by one to set category, inclusion and paying account. The balance
 * comes last, because it is worked out from the planned lines that will be recorded.
 */
#include "domain/usecases/import/import_planner.h"

#include <algorithm>

#include "domain/usecases/common/balance_moves.h"
#include "domain/usecases/import/match_reasons.h"

namespace lumarest {
namespace {

Money magnitude(Money amount) { return amount.isNegative() ? -amount : amount; }

}  // namespace

std::optional<ResolvedTarget> ImportPlanner::resolve(const ImportTarget& target) {
    if (target.kind == TargetKind::account) {
        if (const auto account = accounts_.findByIdOrName(target.reference))
            return ResolvedTarget{TargetKind::account, account->id, account->name};
    } else if (const auto card = cards_.findByIdOrName(target.reference)) {
        return ResolvedTarget{TargetKind::card, card->id, card->name};
    }
    return std::nullopt;
}

std::vector<HeldTransaction> ImportPlanner::heldFor(const ResolvedTarget& target,
                                                    const std::vector<StatementLine>& lines) {
    // With no lines there is no first or last date, and the iterators below could not be
    // dereferenced.
    if (lines.empty()) return {};
    // Lines may come in any date order, so both ends are searched for. The range is then widened
    // by kProbableDays on each side, or a line at either end would miss stored rows that the
    // near-date match accepts.
    const auto [first, last] = std::minmax_element(
        lines.begin(), lines.end(), [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    // Transactions name their account or card as the form gave it: by name, or by id.
    return store_.heldTransactions(target.kind, {target.name, target.id},
                                   first->date.addDays(-kProbableDays), last->date.addDays(kProbableDays));
}

Result<ImportPlan> ImportPlanner::plan(const ImportRequest& request) {
    ImportPlan plan;
    const auto target = resolve(request.target);
    if (!target)
        return DomainFailure::notFound(request.target.kind == TargetKind::account ? "Account" : "Card",
                                       request.target.reference);
    plan.target = *target;

    // Paying accounts are stored by name, as the add-transaction form stores them.
    std::map<std::string, std::string> payingNames;
    std::vector<std::string> payingRefs;
    if (request.payingAccount) payingRefs.push_back(*request.payingAccount);
    for (const auto& [index, choice] : request.choices)
        if (choice.payingAccount) payingRefs.push_back(*choice.payingAccount);
    // Every reference is checked, even one on a line that turns out not to be a card payment, and
    // is kept under the text the user gave.
    for (const auto& ref : payingRefs) {
        const auto account = accounts_.findByIdOrName(ref);
        if (!account) return DomainFailure::notFound("Account", ref);
        payingNames[ref] = account->name;
    }

    const auto& lines = request.statement.lines;
    const auto held = heldFor(*target, lines);
    // The result runs parallel to lines, and each match's held is an index into this same held
    // vector, so neither may be reordered before the loop ends.
    const auto matches = matchStatementLines(lines, held, target->kind);
    TransactionQuery newest;
    newest.order = TransactionQuery::Order::newestFirst;
    newest.limit = kHistoryToLearnFrom;
    CategoryGuesser guesser(transactions_.find(newest), categories_.getAll(), store_.rules());

    plan.lines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StatementLine& line = lines[i];
        const auto choiceFound = request.choices.find(i);
        const LineChoice noChoice;
        // A reference to either the stored choice or noChoice, which is declared outside the
        // expression so that it lives as long as the reference does.
        const LineChoice& choice = choiceFound == request.choices.end() ? noChoice : choiceFound->second;

        PlannedLine planned;
        planned.line = line;
        planned.match = matches[i];
        if (matches[i].held) planned.matched = held[*matches[i].held].transaction;
        planned.reason = matchReason(planned.match, line, planned.matched ? &*planned.matched : nullptr);
        planned.recordedType = recordedTypeFor(line.amount, target->kind);
        // An empty chosen category counts as no choice and falls back to the guess. The guess
        // takes the recorded type, so that has to be set first.
        planned.category = choice.category && !choice.category->empty()
                               ? CategoryGuess{*choice.category, CategorySource::chosen, {}}
                               : guesser.guess(line.description, line.fileCategory, planned.recordedType);
        // A line already in the ledger stays out even if the user's choice says to include it.
        switch (planned.match.tier) {
        case MatchTier::same: planned.included = false; break;
        case MatchTier::probable: planned.included = choice.include.value_or(request.includeProbable); break;
        case MatchTier::notInLedger: planned.included = choice.include.value_or(true); break;
        }
        // Only a card target gives this type, for an amount that is not negative. The line may
        // stay included without an account, but its skipReason then keeps willRecord() false.
        if (planned.recordedType == TxType::creditPayment) {
            const auto& ref = choice.payingAccount ? choice.payingAccount : request.payingAccount;
            // Cannot throw: both sources of ref were put into payingNames above.
            if (ref) planned.payingAccount = payingNames.at(*ref);
            else planned.skipReason = kPaymentWithoutAccount;
        }
        plan.lines.push_back(std::move(planned));
    }
    plan.failed = request.statement.failed;
    plan.ignored = request.statement.ignored;
    plan.balance = balanceAfter(plan, request.statement.balance);
    return Result<ImportPlan>::success(std::move(plan));
}

// The target's balance once the lines to record are recorded, moved as
// recording moves it (the card's statement never below zero).
std::optional<BalanceComparison> ImportPlanner::balanceAfter(const ImportPlan& plan,
                                                             const std::optional<StatementBalance>& stated) {
    if (!stated) return std::nullopt;
    if (plan.target.kind == TargetKind::account) {
        // Looked up by the resolved id. If it is not found, the plan goes without a comparison
        // instead of failing.
        auto account = accounts_.findByIdOrName(plan.target.id);
        if (!account) return std::nullopt;
        for (const auto& line : plan.lines)
            if (line.willRecord()) *account = withBalanceChangedBy(*account, line.line.amount);
        return compareBalance(*stated, *account);
    }
    auto card = cards_.findByIdOrName(plan.target.id);
    if (!card) return std::nullopt;
    // A charge of -250 raises the card's spending by 250, while a payment of 300 changes its next
    // payment by -300. Lines are applied in statement order, which matters because the figure is
    // held at zero.
    for (const auto& line : plan.lines) {
        if (!line.willRecord()) continue;
        *card = line.recordedType == TxType::creditCharge ? withSpentRaisedBy(*card, magnitude(line.line.amount))
                                                          : withNextPaymentChangedBy(*card, -line.line.amount);
    }
    return compareBalance(*stated, *card);
}

}  // namespace lumarest
