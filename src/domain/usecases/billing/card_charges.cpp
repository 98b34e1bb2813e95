/*
 * Totals one card's charges between two cut-offs.
 */
#include "domain/usecases/billing/card_charges.h"

namespace lumarest {

Money sumCardCharges(const std::vector<Transaction>& transactions, const std::string& cardName,
                     const DateOnly& after, const DateOnly& onOrBefore) {
    Money sum;
    // A charge dated on `after` itself is left out, so adjoining periods never count it twice.
    for (const auto& t : transactions)
        if (t.type == TxType::creditCharge && t.card == cardName && t.date.isAfter(after) &&
            !t.date.isAfter(onOrBefore))
            sum = sum + t.amount;
    return sum;
}

}  // namespace lumarest
