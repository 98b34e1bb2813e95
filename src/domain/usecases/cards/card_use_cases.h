#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/remove_by_id.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Creates a credit card with nothing spent and nothing to pay.
class AddCardUseCase {
public:
    struct Input {
        std::string name{};  // stored as passed; checked trimmed
        Money limit{};
        std::string color{};
        int cutoffDay = 31;
        int paymentDueDay = 15;
    };

    AddCardUseCase(CardRepository& cards, const Clock& clock) : cards_(cards), clock_(clock) {}

    // Checks, first failure wins: requiredField "name", invalidAmount (limit
    // not above zero), invalidBillingDay (a day outside 1 to 31).
    Result<> call(const Input& input, const IdGenerator& newId);

private:
    CardRepository& cards_;
    const Clock& clock_;
};

// Stores the whole card as passed. The one failure: invalidBillingDay; name
// and limit are not checked (a limit of zero is a valid edit).
class UpdateCardUseCase {
public:
    explicit UpdateCardUseCase(CardRepository& cards) : cards_(cards) {}
    Result<> call(const Card& card);

private:
    CardRepository& cards_;
};

// Deletes the card row only: transactions and charges naming it keep the name.
class RemoveCardUseCase final : public RemoveById<CardRepository> {
public:
    using RemoveById::RemoveById;
};

}  // namespace lumarest
