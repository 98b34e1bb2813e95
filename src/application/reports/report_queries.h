#pragma once

// The live queries behind the dashboard's derived values: what each reads, and
// which tables' commits make it stale. "Today" is taken at each computation.

#include <stdexcept>
#include <vector>

#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// A report use case's failure, raised where a value or an error is expected; what() is its Spanish message.
class ReportFailureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Today's month.
LiveQuery<MonthlySummary> monthlySummaryQuery(TransactionRepository& transactions, const Clock& clock);
// The six months ending with today's, oldest first.
LiveQuery<std::vector<MonthlySummary>> monthlyExpenseTrendQuery(TransactionRepository& transactions,
                                                                const Clock& clock);
// Today's month against the `monthly_budget` setting.
LiveQuery<BudgetStatus> budgetStatusQuery(ConfigRepository& config, TransactionRepository& transactions,
                                          const Clock& clock);

}  // namespace lumarest
