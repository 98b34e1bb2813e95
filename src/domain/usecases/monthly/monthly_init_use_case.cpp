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

}  // namespace

bool isDueThisMonth(const RecurringCharge& charge, const DateOnly& today) {
    if (charge.type == RecurringType::installment) return true;
    const int elapsed =
        (today.year() - charge.startDate.year()) * 12 + (today.month() - charge.startDate.month());
    return elapsed >= 0 && elapsed % periodInMonths(charge.frequency) == 0;
}

Result<MonthlyInitResult> MonthlyInitUseCase::call(const IdGenerator& newId) {
    const DateOnly today = clock_.today();
    const std::string month = today.monthKey();
    if (flags_.read() == month) return Result<MonthlyInitResult>::success({0, {}, true});
    flags_.write(month);

    MonthlyInitResult result;
    for (const auto& charge : charges_.getAll()) {
        if (!charge.automatic || !isDueThisMonth(charge, today)) continue;
        const auto applied = apply_.call(charge.id, newId, today);
        if (applied.isSuccess()) ++result.appliedCount;
        else result.skippedDescriptions.push_back(charge.description + ": " + applied.failure().message());
    }
    return Result<MonthlyInitResult>::success(std::move(result));
}

}  // namespace lumarest
