#pragma once

#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "domain/usecases/import/statement.h"

namespace lumarest {

// The balance a statement gives beside the one the ledger holds. For an
// account, its balance; for a card, what it owes (spent this cycle plus the
// statement still to pay) as a negative balance, as card statements write it.
struct BalanceComparison {
    StatementBalance statement;
    Money ledger;

    bool agrees() const { return statement.amount == ledger; }
    Money difference() const { return statement.amount - ledger; }
};

inline BalanceComparison compareBalance(const StatementBalance& statement, const Account& account) {
    return {statement, account.balance};
}

inline BalanceComparison compareBalance(const StatementBalance& statement, const Card& card) {
    return {statement, -(card.monthlySpent + card.nextPayment)};
}

}  // namespace lumarest
