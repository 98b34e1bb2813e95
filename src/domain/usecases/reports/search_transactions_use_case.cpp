/*
 * Translates a search request into one repository query, with date window, types, text, order and
 * limit, and passes the rows through cutToDetail. Fields missing from the request leave their part
 * of the query unset, apart from order and limit, which are given defaults.
 */
#include "domain/usecases/reports/search_transactions_use_case.h"

#include <algorithm>

#include "domain/usecases/reports/get_transactions_detail_use_case.h"
#include "domain/usecases/reports/report_limit.h"

namespace lumarest {
namespace {

void applyWindow(const SearchTransactionsRequest& request, const DateOnly& today, TransactionQuery& query) {
    // One date alone is enough to set monthsBack aside, and the other end then stays open. With
    // neither dates nor monthsBack there is no window.
    if (request.dateFrom || request.dateTo) {
        query.from = request.dateFrom;
        query.to = request.dateTo;
    } else if (request.monthsBack) {
        query.from = today.addMonths(-*request.monthsBack);
        query.to = today;
    }
}

std::vector<TxType> typesFor(const std::optional<TxType>& type) {
    if (!type) return {};
    if (*type == TxType::expense) return {TxType::expense, TxType::creditCharge};
    return {*type};
}

}  // namespace

Result<TransactionsDetail> SearchTransactionsUseCase::call(const SearchTransactionsRequest& request) {
    TransactionQuery query;
    applyWindow(request, clock_.today(), query);
    query.types = typesFor(request.type);
    if (request.query) query.textContains = *request.query;
    query.order = request.sortByAmountDesc ? TransactionQuery::Order::largestAmountFirst
                                           : TransactionQuery::Order::newestFirst;
    // One row past the cut tells whether it cut anything.
    query.limit = TransactionsDetail::kMaxTransactions + 1;
    // A limit of 50 reads 50 rows and never reports a cut; 500 is held to 301, so a cut can still
    // be noticed.
    if (request.limit) query.limit = std::min(*query.limit, checkedLimit(*request.limit));
    return Result<TransactionsDetail>::success(cutToDetail(transactions_.find(query)));
}

}  // namespace lumarest
