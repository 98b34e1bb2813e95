/*
 * Walks all debts once, skips those not pending, and adds each amount to one of two totals: contra
 * is owed by the user, every other type is owed to the user.
 */
#include "domain/usecases/reports/get_debt_summary_use_case.h"

namespace lumarest {

Result<DebtSummary> GetDebtSummaryUseCase::call() {
    DebtSummary summary;
    for (auto& debt : debts_.getAll()) {
        if (debt.status != DebtStatus::pending) continue;
        if (debt.debtType == DebtType::contra) summary.totalOwedByMe = summary.totalOwedByMe + debt.amount;
        else summary.totalOwedToMe = summary.totalOwedToMe + debt.amount;
        summary.pendingDebts.push_back(std::move(debt));
    }
    return Result<DebtSummary>::success(std::move(summary));
}

}  // namespace lumarest
