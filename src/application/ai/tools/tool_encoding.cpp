/*
 * Turns ledger records into the ordered JSON maps that tools return. The maps keep insertion
 * order, so the order of the assignments is part of the output.
 */
#include "application/ai/tools/tool_encoding.h"

namespace lumarest {

nlohmann::ordered_json transactionMap(const Transaction& transaction, TransactionFieldOrder order) {
    nlohmann::ordered_json map;
    map["type"] = nameOf(transaction.type);
    map["amount"] = moneyValue(transaction.amount);
    // The two branches differ only in order; both write the same keys.
    if (order == TransactionFieldOrder::descriptionFirst) {
        map["description"] = transaction.description;
        map["category"] = transaction.category;
    } else {
        map["category"] = transaction.category;
        map["description"] = transaction.description;
    }
    map["date"] = transaction.date.format();
    return map;
}

nlohmann::ordered_json monthTotalsMap(const MonthlySummary& summary) {
    return {{"month", summary.month},
            {"income", moneyValue(summary.income)},
            {"expense", moneyValue(summary.expense)},
            {"balance", moneyValue(summary.balance)}};
}

nlohmann::ordered_json transactionsDetailMap(const TransactionsDetail& detail) {
    // Starting from an explicit array makes a search without matches yield [] where a
    // default-constructed value would yield null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& t : detail.transactions) list.push_back(transactionMap(t, TransactionFieldOrder::categoryFirst));
    return {{"truncated", detail.truncated}, {"transactions", list}};
}

}  // namespace lumarest
