#pragma once

#include "domain/entities/record.h"

namespace lumarest {

// One booked movement. Stored transactions are never of type transfer: a
// transfer is an expense and an income sharing `transferId`.
struct Transaction {
    std::string id;
    TxType type = TxType::expense;
    Money amount;
    std::string description;
    std::string category;  // a category key, not an id
    DateOnly date;
    Instant createdAt;
    std::optional<std::string> card;     // name or id, as the caller gave it
    std::optional<std::string> account;  // name or id, as the caller gave it
    std::optional<std::string> transferId;
    std::optional<std::string> debtId;
    std::optional<std::string> recurringId;

    bool operator==(const Transaction&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        v("id", id); v("type", type); v("amount", amount); v("description", description); v("category", category);
        v("date", date); v("createdAt", createdAt); v("card", card); v("account", account);
        v("transferId", transferId); v("debtId", debtId); v("recurringId", recurringId);
    }
    std::string toString() const { return recordToString("Transaction", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(Transaction)
