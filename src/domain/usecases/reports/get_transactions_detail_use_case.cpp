/*
 * Reads one month's transactions newest first and cuts them to the fixed maximum, a step shared
 * with the search through cutToDetail.
 */
#include "domain/usecases/reports/get_transactions_detail_use_case.h"

#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {

TransactionsDetail cutToDetail(std::vector<Transaction> selected) {
    const bool truncated = selected.size() > TransactionsDetail::kMaxTransactions;
    if (truncated) selected.resize(TransactionsDetail::kMaxTransactions);
    return {std::move(selected), truncated};
}

Result<TransactionsDetail> GetTransactionsDetailUseCase::call(std::optional<DateOnly> month) {
    const DateOnly target = month.value_or(clock_.today());
    TransactionQuery query = monthsQuery(target, target);
    query.order = TransactionQuery::Order::newestFirst;
    // The extra row is the only sign of a cut: 301 rows read become 300 with `truncated` set,
    // while exactly 300 leave it false.
    query.limit = TransactionsDetail::kMaxTransactions + 1;
    return Result<TransactionsDetail>::success(cutToDetail(transactions_.find(query)));
}

}  // namespace lumarest
