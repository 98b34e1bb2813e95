#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Paying part or all of a debt from an account, or collecting it into one:
// the debt shrinks (stopping at zero, where it becomes paid), the account
// moves by the whole amount, and a transaction dated today points back to the
// debt so that deleting it can restore both. Neither looks at the debt's type
// or status: which one the user is offered is the screen's choice.
class DebtSettlement {
public:
    DebtSettlement(DebtRepository& debts, AccountRepository& accounts, TransactionRepository& transactions,
                   const Clock& clock)
        : debts_(debts), accounts_(accounts), transactions_(transactions), clock_(clock) {}

protected:
    enum class Direction { pay, collect };

    Result<> settle(Direction direction, const std::string& debtId, const std::string& account, Money amount,
                    const IdGenerator& newId);

private:
    DebtRepository& debts_;
    AccountRepository& accounts_;
    TransactionRepository& transactions_;
    const Clock& clock_;
};

// An expense "Pago deuda: ..." with category "debt_payment". Checks, first
// failure wins: invalidAmount, notFound ("Debt"), notFound ("Account"),
// insufficientBalance.
class PayDebtUseCase : private DebtSettlement {
public:
    using DebtSettlement::DebtSettlement;
    Result<> call(const std::string& debtId, const std::string& account, Money amount, const IdGenerator& newId) {
        return settle(Direction::pay, debtId, account, amount, newId);
    }
};

// An income "Cobro deuda: ..." with category "loan_repayment". Checks, first
// failure wins: invalidAmount, notFound ("Debt"), notFound ("Account").
class CollectDebtUseCase : private DebtSettlement {
public:
    using DebtSettlement::DebtSettlement;
    Result<> call(const std::string& debtId, const std::string& account, Money amount, const IdGenerator& newId) {
        return settle(Direction::collect, debtId, account, amount, newId);
    }
};

}  // namespace lumarest
