#pragma once

// The records of the balance, debt and transaction reports. Immutable values
// with value equality; change a copy with copyWith (domain/entities/record.h).

#include <string>
#include <vector>

#include "domain/entities/debt.h"
#include "domain/entities/transaction.h"

namespace lumarest {

struct AccountBalance {
    std::string name;
    Money balance;

    bool operator==(const AccountBalance&) const = default;
};

struct CardBalance {
    std::string name;
    Money monthlySpent;
    Money limit;

    bool operator==(const CardBalance&) const = default;
};

// The user's own accounts (third parties' appear nowhere) and every card.
struct BalanceOverview {
    Money totalOwnBalance;
    std::vector<AccountBalance> accounts;
    std::vector<CardBalance> cards;

    bool operator==(const BalanceOverview&) const = default;
};

// Pending debts only.
struct DebtSummary {
    Money totalOwedByMe;  // contra
    Money totalOwedToMe;  // favor
    std::vector<Debt> pendingDebts;

    bool operator==(const DebtSummary&) const = default;
};

struct TransactionsDetail {
    static constexpr std::size_t kMaxTransactions = 300;
    std::vector<Transaction> transactions;  // at most kMaxTransactions
    bool truncated = false;  // more were selected and cut off

    bool operator==(const TransactionsDetail&) const = default;
};

}  // namespace lumarest
