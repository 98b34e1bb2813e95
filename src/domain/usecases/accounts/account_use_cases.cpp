/*
 * Checks the input and then stores a new account stamped with the injected clock.
 */
#include "domain/usecases/accounts/account_use_cases.h"

#include "domain/usecases/common/text.h"

namespace lumarest {

Result<> AddAccountUseCase::call(const Input& input, const IdGenerator& newId) {
    // Tested before newId is called, so a refused name uses up no id.
    if (isBlank(input.name)) return DomainFailure::requiredField("name");
    accounts_.add(Account{.id = newId(),
                          .name = input.name,
                          .balance = input.balance,
                          .color = input.color,
                          .ownerType = input.ownerType,
                          .createdAt = clock_.now()});
    return Result<>::success();
}

}  // namespace lumarest
