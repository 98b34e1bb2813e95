#include "application/reports/report_queries.h"

#include <string>

#include "data/database/tables/tables.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {

LiveQuery<MonthlySummary> monthlySummaryQuery(TransactionRepository& transactions, const Clock& clock) {
    return {{std::string(TransactionsRow::kTable)}, [&transactions, &clock] {
                const DateOnly today = clock.today();
                return computeMonthlySummary(transactions.findFigures(monthsQuery(today, today)), today);
            }};
}

LiveQuery<std::vector<MonthlySummary>> monthlyExpenseTrendQuery(TransactionRepository& transactions,
                                                                const Clock& clock) {
    return {{std::string(TransactionsRow::kTable)}, [&transactions, &clock] {
                const DateOnly today = clock.today();
                return computeMonthlyExpenseTrend(transactions.findFigures(trendQuery(today)), today);
            }};
}

LiveQuery<BudgetStatus> budgetStatusQuery(ConfigRepository& config, TransactionRepository& transactions,
                                          const Clock& clock) {
    return {{std::string(TransactionsRow::kTable), std::string(ConfigRow::kTable)},
            [&config, &transactions, &clock] {
                const auto status = GetBudgetStatusUseCase(config, GetMonthlySummaryUseCase(transactions, clock)).call();
                if (!status.isSuccess()) throw ReportFailureError(status.failure().message());
                return status.value();
            }};
}

}  // namespace lumarest
