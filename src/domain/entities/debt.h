/*
 * Models a debt with its counterpart, outstanding amount and status as a plain value.
 */
#pragma once

#include "domain/entities/record.h"

namespace lumarest {

struct Debt {
    std::string id;
    std::string name;
    std::string debtorName;
    std::string description;
    Money amount;  // still outstanding
    DebtType debtType = DebtType::contra;
    DebtStatus status = DebtStatus::pending;
    std::string color;
    Instant createdAt;
    Instant updatedAt;

    // Compares all fields, timestamps included, so two copies that differ only in `updatedAt` are
    // unequal.
    bool operator==(const Debt&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        // The order here is the order of the text, and the hash depends on it too.
        v("id", id); v("name", name); v("debtorName", debtorName); v("description", description);
        v("amount", amount); v("debtType", debtType); v("status", status); v("color", color);
        v("createdAt", createdAt); v("updatedAt", updatedAt);
    }
    std::string toString() const { return recordToString("Debt", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(Debt)
