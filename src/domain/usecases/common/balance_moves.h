#pragma once

// The three stored figures that ledger operations move. Each returns the
// entity with only that figure changed; every other field stays as it was.

#include "domain/entities/account.h"
#include "domain/entities/card.h"

namespace lumarest {

inline Money atLeastZero(Money amount) { return amount.isNegative() ? Money::zero() : amount; }

// No lower limit: a balance may become negative.
inline Account withBalanceChangedBy(Account account, Money delta) {
    account.balance = account.balance + delta;
    return account;
}

// Charges of the open cycle: a posting adds to it as it is.
inline Card withSpentRaisedBy(Card card, Money amount) {
    card.monthlySpent = card.monthlySpent + amount;
    return card;
}

// Undoing a charge stops at zero: the cycle may have been recomputed since.
inline Card withSpentLoweredBy(Card card, Money amount) {
    card.monthlySpent = atLeastZero(card.monthlySpent - amount);
    return card;
}

// The statement still to pay never goes below zero.
inline Card withNextPaymentChangedBy(Card card, Money delta) {
    card.nextPayment = atLeastZero(card.nextPayment + delta);
    return card;
}

}  // namespace lumarest
