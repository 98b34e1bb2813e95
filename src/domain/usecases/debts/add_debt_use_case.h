#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Records a new pending debt, owed by the user (contra) or to the user (favor).
class AddDebtUseCase {
public:
    struct Input {
        std::string name{};
        std::string debtorName{};
        std::string description{};
        Money amount{};
        DebtType debtType = DebtType::contra;
    };

    AddDebtUseCase(DebtRepository& debts, const Clock& clock) : debts_(debts), clock_(clock) {}

    // Checks, first failure wins: requiredField "name", requiredField
    // "debtorName" (blank after trimming), invalidAmount (not above zero).
    Result<> call(const Input& input, const IdGenerator& newId);

private:
    DebtRepository& debts_;
    const Clock& clock_;
};

}  // namespace lumarest
