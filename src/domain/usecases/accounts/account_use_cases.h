#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/remove_by_id.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Creates an account with its opening balance (zero and negative accepted).
class AddAccountUseCase {
public:
    struct Input {
        std::string name{};  // stored as passed; checked trimmed
        Money balance{};
        std::string color{};
        OwnerType ownerType = OwnerType::own;
    };

    AddAccountUseCase(AccountRepository& accounts, const Clock& clock) : accounts_(accounts), clock_(clock) {}

    // The one failure: requiredField "name" when the name is blank.
    Result<> call(const Input& input, const IdGenerator& newId);

private:
    AccountRepository& accounts_;
    const Clock& clock_;
};

// Stores the whole account as passed (inserted when its id is not stored).
class UpdateAccountUseCase {
public:
    explicit UpdateAccountUseCase(AccountRepository& accounts) : accounts_(accounts) {}
    Result<> call(const Account& account) {
        accounts_.add(account);
        return Result<>::success();
    }

private:
    AccountRepository& accounts_;
};

// Deletes the account row only: transactions naming it keep the name.
class RemoveAccountUseCase final : public RemoveById<AccountRepository> {
public:
    using RemoveById::RemoveById;
};

}  // namespace lumarest
