#pragma once

#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Stores a new fixed charge or instalment plan, as the wallet's form enters
// it. Posts nothing: the caller applies it when the user asks.
class AddRecurringChargeUseCase {
public:
    struct Input {
        RecurringType type = RecurringType::fixed;
        std::string description{};
        std::string category{};
        Money monthlyAmount{};
        bool automatic = true;
        std::optional<std::string> card{};
        std::optional<std::string> account{};  // fixed charges only; dropped from a plan
        RecurringFrequency frequency = RecurringFrequency::monthly;  // fixed charges only
        std::optional<int> totalInstallments{};  // plans only
        std::optional<int> paidInstallments{};   // plans only: posted before the plan was entered
    };

    AddRecurringChargeUseCase(RecurringChargeRepository& charges, const Clock& clock)
        : charges_(charges), clock_(clock) {}

    // Checks, first failure wins: invalidAmount; cardOrAccountRequired;
    // cardAndAccountBothProvided (fixed); for a plan cardOrAccountRequired (no
    // card), invalidInstallments (total absent or below 1, a negative paid
    // count, or a total too large to hold), paidInstallmentsNotLessThanTotal.
    // Returns the stored charge.
    Result<RecurringCharge> call(const Input& input, const IdGenerator& newId);

private:
    RecurringChargeRepository& charges_;
    const Clock& clock_;
};

}  // namespace lumarest
