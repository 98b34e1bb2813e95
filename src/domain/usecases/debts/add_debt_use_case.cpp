/*
 * Builds a new debt from the input once both names and the amount have passed, and adds it to the
 * repository. A refused input uses up no id and stores nothing.
 */
#include "domain/usecases/debts/add_debt_use_case.h"

#include "domain/entities/default_colors.h"
#include "domain/usecases/common/text.h"

namespace lumarest {

Result<> AddDebtUseCase::call(const Input& input, const IdGenerator& newId) {
    if (isBlank(input.name)) return DomainFailure::requiredField("name");
    if (isBlank(input.debtorName)) return DomainFailure::requiredField("debtorName");
    if (!input.amount.isPositive()) return DomainFailure::invalidAmount();
    // The clock is read once so that createdAt and updatedAt are the same instant on a new debt.
    const Instant now = clock_.now();
    debts_.add(Debt{.id = newId(),
                    .name = input.name,
                    .debtorName = input.debtorName,
                    .description = input.description,
                    .amount = input.amount,
                    .debtType = input.debtType,
                    .status = DebtStatus::pending,
                    .color = std::string(kDefaultDebtColor),
                    .createdAt = now,
                    .updatedAt = now});
    return Result<>::success();
}

}  // namespace lumarest
