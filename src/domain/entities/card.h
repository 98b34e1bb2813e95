/*
 * Models a credit card as a plain value type whose one field list drives both its hash and its
 * diagnostic text.
 */
#pragma once

#include "domain/entities/record.h"

namespace lumarest {

// A credit card with its billing-cycle figures.
struct Card {
    std::string id;
    std::string name;
    Money limit;
    std::string color;
    Money monthlySpent;
    Money nextPayment;
    int cutoffDay = 31;
    int paymentDueDay = 15;
    Instant createdAt;
    std::optional<DateOnly> lastReset;

    bool operator==(const Card&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        // A field added above must be listed here too, or equality compares it while toString and
        // the hash leave it out.
        v("id", id); v("name", name); v("limit", limit); v("color", color); v("monthlySpent", monthlySpent);
        v("nextPayment", nextPayment); v("cutoffDay", cutoffDay); v("paymentDueDay", paymentDueDay);
        v("createdAt", createdAt); v("lastReset", lastReset);
    }
    std::string toString() const { return recordToString("Card", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(Card)
