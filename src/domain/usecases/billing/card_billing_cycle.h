#pragma once

#include "domain/value_objects/date_only.h"

namespace lumarest {

// The date rules of a card's billing cycle: a statement closes on the cut-off
// day of each month (the month's last day when it is shorter) and is paid on
// the payment day of the following month. Pure functions, no state.
struct CardBillingCycle {
    // (year, month, the smaller of day and the month's length).
    static DateOnly cutoffDateInMonth(int year, int month, int day);
    // The latest cut-off not after `date`; a cut-off on `date` itself has passed.
    static DateOnly mostRecentCutoffOnOrBefore(const DateOnly& date, int cutoffDay);
    // Always in the calendar month after the cut-off's, whichever day is smaller.
    static DateOnly paymentDueDateFor(const DateOnly& cutoff, int paymentDueDay);
    // cutoffDateInMonth for the month after (step +1) or before (step -1) date's
    // month; date's own day plays no part.
    static DateOnly cutoffInAdjacentMonth(const DateOnly& date, int day, int step);
};

}  // namespace lumarest
