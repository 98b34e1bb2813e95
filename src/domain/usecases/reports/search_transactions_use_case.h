#pragma once

#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/ledger_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// Every argument is optional; name them: `call({.query = "cafe", .monthsBack = 3})`.
struct SearchTransactionsRequest {
    // Inclusive bounds. When either is given, monthsBack is ignored.
    std::optional<DateOnly> dateFrom = std::nullopt;
    std::optional<DateOnly> dateTo = std::nullopt;
    std::optional<int> limit = std::nullopt;
    // Without dates: from today moved back this many months (day clamped to the month's end) to today.
    std::optional<int> monthsBack = std::nullopt;
    // Found in the description or the category key, ignoring case and accents; "" matches all.
    std::optional<std::string> query = std::nullopt;
    bool sortByAmountDesc = false;  // otherwise later date first
    // expense also finds card charges.
    std::optional<TxType> type = std::nullopt;
};

// Free-text search over the whole ledger with date window, type filter,
// ordering and limit; at most TransactionsDetail::kMaxTransactions are
// returned. Run inside a ledger job.
class SearchTransactionsUseCase {
public:
    SearchTransactionsUseCase(TransactionRepository& transactions, const Clock& clock)
        : transactions_(transactions), clock_(clock) {}

    // A negative limit throws std::invalid_argument. Never a failure.
    Result<TransactionsDetail> call(const SearchTransactionsRequest& request = {});

private:
    TransactionRepository& transactions_;
    const Clock& clock_;
};

}  // namespace lumarest
