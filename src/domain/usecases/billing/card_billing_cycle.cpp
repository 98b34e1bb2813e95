/*
 * Places cut-off and payment days in real months, with each result going through cutoffDateInMonth
 * to be fitted to its month.
 */
#include "domain/usecases/billing/card_billing_cycle.h"

#include <algorithm>

namespace lumarest {

DateOnly CardBillingCycle::cutoffDateInMonth(int year, int month, int day) {
    return DateOnly(year, month, std::min(day, DateOnly::daysInMonth(year, month)));
}

DateOnly CardBillingCycle::mostRecentCutoffOnOrBefore(const DateOnly& date, int cutoffDay) {
    const DateOnly thisMonth = cutoffDateInMonth(date.year(), date.month(), cutoffDay);
    // Passes on the day asked for, not the shortened one: for day 31, March 30 gives February 28
    // and April 30 itself.
    return thisMonth.isAfter(date) ? cutoffInAdjacentMonth(thisMonth, cutoffDay, -1) : thisMonth;
}

DateOnly CardBillingCycle::paymentDueDateFor(const DateOnly& cutoff, int paymentDueDay) {
    return cutoffInAdjacentMonth(cutoff, paymentDueDay, +1);
}

DateOnly CardBillingCycle::cutoffInAdjacentMonth(const DateOnly& date, int day, int step) {
    int year = date.year();
    // One wrap is enough for a step of one: December + 1 is 13, January of the next year.
    int month = date.month() + step;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    return cutoffDateInMonth(year, month, day);
}

}  // namespace lumarest
