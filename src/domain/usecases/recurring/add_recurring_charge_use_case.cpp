/*
 * Validates the input, then builds and stores one charge whose optional fields depend on its type.
 * The checks shared by both types run first and the plan's own after them; until they pass, no id
 * is drawn and nothing is stored. Building the charge relies on them: the total amount is
 * multiplied without another overflow test, and a plan's remaining count comes out at 1 or more.
 */
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"

namespace lumarest {
namespace {

std::optional<DomainFailure> checkPlan(const AddRecurringChargeUseCase::Input& input) {
    if (!input.card) return DomainFailure::cardOrAccountRequired();
    if (!input.totalInstallments || *input.totalInstallments < 1) return DomainFailure::invalidInstallments();
    // A negative paid count would leave more instalments than the plan has.
    if (input.paidInstallments && *input.paidInstallments < 0) return DomainFailure::invalidInstallments();
    // Tests ahead of time that the product computed in call fits in 64 bits of cents; the builtin
    // returns true when it overflows.
    std::int64_t total = 0;
    if (__builtin_mul_overflow(input.monthlyAmount.cents(), std::int64_t{*input.totalInstallments}, &total))
        return DomainFailure::invalidInstallments();
    // With 12 instalments, 11 paid leaves one to post, while 12 paid would leave none and is
    // refused.
    if (input.paidInstallments && *input.paidInstallments >= *input.totalInstallments)
        return DomainFailure::paidInstallmentsNotLessThanTotal();
    return std::nullopt;
}

std::optional<DomainFailure> check(const AddRecurringChargeUseCase::Input& input) {
    if (!input.monthlyAmount.isPositive()) return DomainFailure::invalidAmount();
    // A plan that names only an account passes here and is refused by checkPlan, which insists on
    // a card.
    if (!input.card && !input.account) return DomainFailure::cardOrAccountRequired();
    if (input.type == RecurringType::fixed && input.card && input.account)
        return DomainFailure::cardAndAccountBothProvided();
    if (input.type == RecurringType::installment) return checkPlan(input);
    return std::nullopt;
}

}  // namespace

Result<RecurringCharge> AddRecurringChargeUseCase::call(const Input& input, const IdGenerator& newId) {
    if (const auto failure = check(input)) return *failure;
    const bool plan = input.type == RecurringType::installment;
    // The fallback 0 is reached by fixed charges only, which store no total.
    const int total = input.totalInstallments.value_or(0);
    // A plan of 12 at 50.00 with 3 already paid is stored with a total of 600.00 and 9 remaining.
    RecurringCharge charge{
        .id = newId(),
        .type = input.type,
        .description = input.description,
        .automatic = input.automatic,
        .category = input.category,
        .monthlyAmount = input.monthlyAmount,
        .startDate = clock_.today(),
        .createdAt = clock_.now(),
        .card = input.card,
        .account = plan ? std::nullopt : input.account,
        .totalAmount = plan ? std::optional(input.monthlyAmount * total) : std::nullopt,
        .totalInstallments = plan ? input.totalInstallments : std::nullopt,
        .remainingInstallments = plan ? std::optional(total - input.paidInstallments.value_or(0)) : std::nullopt,
        .frequency = plan ? RecurringFrequency::monthly : input.frequency};
    charges_.add(charge);
    return Result<RecurringCharge>::success(std::move(charge));
}

}  // namespace lumarest
