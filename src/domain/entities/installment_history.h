/*
 * Records a finished instalment plan as a plain value with equality, hash and diagnostic text.
 */
#pragma once

#include "domain/entities/record.h"

namespace lumarest {

// An instalment plan whose last instalment was posted; keeps the plan's id.
struct InstallmentHistory {
    std::string id;
    // Plain text here, though RecurringCharge holds its type as an enum; the default equals
    // nameOf(RecurringType::installment).
    std::string type = "installment";
    std::string description;
    Money monthlyAmount;
    Money totalAmount;
    int totalInstallments = 0;
    DateOnly finalPaymentDate;
    DateOnly startDate;
    Instant archivedAt;
    // In this field and the next, empty is not the same as an empty string: it prints as null and
    // compares unequal to "".
    std::optional<std::string> card;
    std::optional<std::string> category;

    bool operator==(const InstallmentHistory&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        v("id", id); v("type", type); v("description", description); v("monthlyAmount", monthlyAmount);
        v("totalAmount", totalAmount); v("totalInstallments", totalInstallments);
        v("finalPaymentDate", finalPaymentDate); v("startDate", startDate); v("archivedAt", archivedAt);
        v("card", card); v("category", category);
    }
    std::string toString() const { return recordToString("InstallmentHistory", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(InstallmentHistory)
