/*
 * Builds a one-month query for expenses and card charges, narrows it to one category and adds up
 * the amounts found.
 */
#include "domain/usecases/reports/get_category_spend_use_case.h"

#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {

Result<CategorySpend> GetCategorySpendUseCase::call(const std::string& category, std::optional<DateOnly> month) {
    const DateOnly target = month.value_or(clock_.today());
    TransactionQuery query = monthsQuery(target, target);
    query.types = {TxType::expense, TxType::creditCharge};
    // The first argument, the description, is ignored. The lambda holds `category` by reference,
    // so the query must not outlive this call.
    query.textMatches = [&category](std::string_view, std::string_view key) { return key == category; };
    Money amount;
    for (const auto& t : transactions_.find(query)) amount = amount + t.amount;
    return Result<CategorySpend>::success({category, target.monthKey(), amount});
}

}  // namespace lumarest
