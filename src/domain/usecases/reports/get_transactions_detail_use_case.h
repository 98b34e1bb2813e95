#pragma once

#include <optional>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/ledger_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// Every transaction of one month, of every type, later date first, cut at
// TransactionsDetail::kMaxTransactions. Run inside a ledger job.
class GetTransactionsDetailUseCase {
public:
    GetTransactionsDetailUseCase(TransactionRepository& transactions, const Clock& clock)
        : transactions_(transactions), clock_(clock) {}

    // Only the year and month of `month` count; absent means today's month. Always a success.
    Result<TransactionsDetail> call(std::optional<DateOnly> month = std::nullopt);

private:
    TransactionRepository& transactions_;
    const Clock& clock_;
};

// The first kMaxTransactions of a selection read with one row more than that, and whether more were there.
TransactionsDetail cutToDetail(std::vector<Transaction> selected);

}  // namespace lumarest
