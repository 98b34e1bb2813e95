/*
 * Asks the repository for the newest rows up to a limit; the limit is checked before the
 * repository is read, so a negative one throws first.
 */
#include "domain/usecases/reports/get_recent_transactions_use_case.h"

#include "domain/usecases/reports/report_limit.h"

namespace lumarest {

Result<std::vector<Transaction>> GetRecentTransactionsUseCase::call(int limit) {
    TransactionQuery query;
    query.order = TransactionQuery::Order::newestFirst;
    query.limit = checkedLimit(limit);
    return Result<std::vector<Transaction>>::success(transactions_.find(query));
}

}  // namespace lumarest
