/*
 * Describes a repeating charge as a plain value. Open-ended charges and instalment plans share the
 * one struct, told apart by `type`, and the instalment figures are optional.
 */
#pragma once

#include "domain/entities/record.h"

namespace lumarest {

// A fixed charge repeating without end, or an instalment plan.
struct RecurringCharge {
    std::string id;
    // Defaults to the open-ended kind, so code that builds an instalment plan must set this
    // itself.
    RecurringType type = RecurringType::fixed;
    std::string description;
    bool automatic = false;
    std::string category;
    Money monthlyAmount;
    DateOnly startDate;
    Instant createdAt;
    std::optional<std::string> card;
    std::optional<std::string> account;
    // Empty means not given, which is distinct from zero: an empty count prints as null and
    // compares unequal to 0, so test for presence before reading these three.
    std::optional<Money> totalAmount;
    std::optional<int> totalInstallments;
    std::optional<int> remainingInstallments;
    RecurringFrequency frequency = RecurringFrequency::monthly;

    bool operator==(const RecurringCharge&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        v("id", id); v("type", type); v("description", description); v("automatic", automatic);
        v("category", category); v("monthlyAmount", monthlyAmount); v("startDate", startDate);
        v("createdAt", createdAt); v("card", card); v("account", account); v("totalAmount", totalAmount);
        v("totalInstallments", totalInstallments); v("remainingInstallments", remainingInstallments);
        v("frequency", frequency);
    }
    std::string toString() const { return recordToString("RecurringCharge", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(RecurringCharge)
