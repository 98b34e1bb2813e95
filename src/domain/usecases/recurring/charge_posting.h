#pragma once

#include <optional>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Posts one occurrence of a fixed charge or of an instalment plan: the
// transaction, and the card or account it moves. Recording a new charge and
// applying a stored one post alike. Everything a posting moves is looked up
// first, so an ambiguous reference raises before anything is written.
class ChargePosting {
public:
    ChargePosting(TransactionRepository& transactions, AccountRepository& accounts, CardRepository& cards,
                  const Clock& clock)
        : transactions_(transactions), accounts_(accounts), cards_(cards), clock_(clock) {}

    // What a fixed charge's posting moves; absent when not named or not found.
    struct FixedTargets {
        std::optional<Account> account;
        std::optional<Card> card;
    };
    // The charge's account must exist and hold at least the monthly amount
    // (notFound, insufficientBalance); a card that cannot be found is skipped.
    Result<FixedTargets> checkFixed(const RecurringCharge& charge);
    // "[Fijo] ...": an expense on the account, or a card charge when the charge has a card.
    void postFixed(const RecurringCharge& charge, const FixedTargets& targets, DateOnly date,
                   const IdGenerator& newId);

    // "[Cuota number/total] ...": a card charge, raising the card's spending.
    // `card` is the plan's card as looked up (absent: nothing to raise).
    void postInstallment(const RecurringCharge& plan, int number, const std::optional<Card>& card, DateOnly date,
                         const IdGenerator& newId);

private:
    TransactionRepository& transactions_;
    AccountRepository& accounts_;
    CardRepository& cards_;
    const Clock& clock_;
};

}  // namespace lumarest
