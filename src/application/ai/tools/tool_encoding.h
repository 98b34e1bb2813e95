#pragma once

// How report records are written into tool result maps: money as currency
// units (cents / 100, unrounded), dates as "2025-03-07", enumerations by name,
// categories by key.

#include <nlohmann/json.hpp>

#include "domain/ai/llm_tool.h"
#include "domain/entities/transaction.h"
#include "domain/failures/result.h"
#include "domain/usecases/reports/records/ledger_records.h"
#include "domain/usecases/reports/records/month_records.h"

namespace lumarest {

inline double moneyValue(Money amount) { return amount.asDouble(); }

// Which of description and category comes first in a transaction map.
enum class TransactionFieldOrder { descriptionFirst, categoryFirst };

// {type, amount, description|category, category|description, date}
nlohmann::ordered_json transactionMap(const Transaction& transaction, TransactionFieldOrder order);

// {month, income, expense, balance}: a summary without its category breakdown.
nlohmann::ordered_json monthTotalsMap(const MonthlySummary& summary);

// {truncated, transactions: [{type, amount, category, description, date}, ...]}
nlohmann::ordered_json transactionsDetailMap(const TransactionsDetail& detail);

// The use case's value encoded by `encode`, or its failure's Spanish message as an error result.
template <class T, class Encode>
ToolResult toolResultOf(const Result<T>& result, Encode&& encode) {
    if (!result.isSuccess()) return ToolResult::error(result.failure().message());
    return ToolResult::success(encode(result.value()));
}

}  // namespace lumarest
