/*
 * Posts the month's due automatic charges, one atomic step for each. The month flag is compared
 * and written first; then each stored charge is applied, skipped with a message, or passed over
 * silently because it is manual or not due. A refusal comes back from the apply operation as a
 * value and is turned into an exception inside the step, so that the step is undone while the loop
 * goes on.
 */
#include "domain/usecases/monthly/monthly_init_use_case.h"

namespace lumarest {
namespace {

int periodInMonths(RecurringFrequency frequency) {
    switch (frequency) {
        case RecurringFrequency::monthly: return 1;
        case RecurringFrequency::quarterly: return 3;
        case RecurringFrequency::semiannual: return 6;
        case RecurringFrequency::annual: return 12;
    }
    return 1;
}

// Carries a refusal out of its step, so that the step is rolled back.
struct RefusedStep {};

}  // namespace

bool isDueThisMonth(const RecurringCharge& charge, const DateOnly& today) {
    if (charge.type == RecurringType::installment) return true;
    // Whole calendar months between the two dates: a quarterly charge started in November 2023 and
    // looked at in February 2024 gives 12 + (2 - 11) = 3, which is due.
    const int elapsed =
        (today.year() - charge.startDate.year()) * 12 + (today.month() - charge.startDate.month());
    // The sign is tested too because a negative multiple of the period also leaves no remainder:
    // -3 % 3 == 0.
    return elapsed >= 0 && elapsed % periodInMonths(charge.frequency) == 0;
}

Result<MonthlyInitResult> MonthlyInitUseCase::call(const IdGenerator& newId) {
    // Read once, so that the flag, the due test and the posting dates agree even if the run
    // crosses midnight.
    const DateOnly today = clock_.today();
    const std::string month = today.monthKey();
    if (flags_.read() == month) return Result<MonthlyInitResult>::success({0, {}, true});
    steps_.atomically([&] { flags_.write(month); });

    MonthlyInitResult result;
    const auto skip = [&](const std::string& label, const std::string& why) {
        result.skippedDescriptions.push_back(label + ": " + why);
    };
    for (const auto& stored : charges_.getEachReadable()) {
        if (!stored.entity) {
            skip(stored.label, stored.error);
            continue;
        }
        const RecurringCharge& charge = *stored.entity;
        if (!charge.automatic || !isDueThisMonth(charge, today)) continue;
        // Declared outside the step so that the message outlives the unwinding of the lambda.
        std::optional<DomainFailure> refusal;
        try {
            steps_.atomically([&] {
                const auto applied = apply_.call(charge.id, newId, today);
                if (applied.isSuccess()) return;
                refusal = applied.failure();
                throw RefusedStep{};  // rolls back whatever the refused call wrote
            });
            ++result.appliedCount;
        } catch (const RefusedStep&) {
            skip(charge.description, refusal->message());
        } catch (const RowLevelError& error) {
            skip(charge.description, error.what());
        }
    }
    return Result<MonthlyInitResult>::success(std::move(result));
}

}  // namespace lumarest
