#pragma once

// The live queries behind the dashboard's derived values: what each reads, and
// which tables' commits make it stale. "Today" is taken at each computation.
// Each keeps the figures of its months (MonthFiguresWindow), so that after a
// commit it reads only the rows the commit wrote.

#include <vector>

#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// Today's month.
IncrementalQuery<MonthlySummary> monthlySummaryQuery(AppDatabase& db, TransactionRepository& transactions,
                                                     const Clock& clock);
// The six months ending with today's, oldest first.
IncrementalQuery<std::vector<MonthlySummary>> monthlyExpenseTrendQuery(AppDatabase& db,
                                                                       TransactionRepository& transactions,
                                                                       const Clock& clock);
// Today's month against the `monthly_budget` setting.
IncrementalQuery<BudgetStatus> budgetStatusQuery(ConfigRepository& config, AppDatabase& db,
                                                 TransactionRepository& transactions, const Clock& clock);

}  // namespace lumarest
