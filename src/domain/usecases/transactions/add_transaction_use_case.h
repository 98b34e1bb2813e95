#pragma once

#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/recurring/charge_posting.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Whether an expense or card payment from an account must find the money
// there. A movement the bank already settled (a statement line being
// imported) is recorded even when it takes the balance below zero.
enum class FundsCheck { required, alreadySettled };

// Records what the add-transaction form enters and keeps the stored balances
// consistent with it. Accounts and cards are referred to by name or id and
// stored as passed. Every check runs, and every reference is looked up, before
// the first write: a failure writes nothing, and a reference that matches two
// rows raises AmbiguousReferenceError before anything is written. Run it
// inside a ledger job.
class AddTransactionUseCase {
public:
    // One transaction of any type; a transfer becomes two linked ones.
    struct Input {
        TxType type = TxType::expense;
        Money amount{};
        std::string description{};
        std::string category{};  // a category key
        DateOnly date{};
        std::optional<std::string> account{};      // all types but transfer
        std::optional<std::string> card{};         // all types but transfer
        std::optional<std::string> fromAccount{};  // transfer only
        std::optional<std::string> toAccount{};    // transfer only
        FundsCheck funds = FundsCheck::required;   // expense and card payment only
    };
    // A card purchase split into monthly instalments.
    struct InstallmentsInput {
        std::string card{};
        Money totalAmount{};  // the whole purchase
        int installments = 0;
        std::string description{};
        std::string category{};
        DateOnly date{};
    };
    // A fixed monthly charge on a card or an account.
    struct RecurringChargeInput {
        Money amount{};  // each month's
        bool automatic = true;
        std::optional<std::string> account{};
        std::optional<std::string> card{};
        std::string description{};
        std::string category{};
        DateOnly date{};  // the start date and the first posting's date
    };

    AddTransactionUseCase(TransactionRepository& transactions, AccountRepository& accounts, CardRepository& cards,
                          RecurringChargeRepository& charges, const Clock& clock)
        : transactions_(transactions), accounts_(accounts), cards_(cards), charges_(charges),
          posting_(transactions, accounts, cards, clock), clock_(clock) {}

    // Failures: invalidAmount; for an expense or card payment from an account,
    // notFound ("Account") and, unless the bank already settled it,
    // insufficientBalance; for a transfer, notFound
    // ("Account", "from/to requerido" or the missing side), sameAccountTransfer
    // (the same text, or two texts naming the same account), insufficientBalance.
    Result<> call(const Input& input, const IdGenerator& newId);
    // Stores the plan and posts instalment 1. Failures: invalidAmount (also when
    // an instalment would round to 0.00), invalidInstallments (1 or fewer).
    Result<> callInstallments(const InstallmentsInput& input, const IdGenerator& newId);
    // Stores the charge and posts its first month. Failures: invalidAmount,
    // cardOrAccountRequired, cardAndAccountBothProvided, and for an account
    // notFound ("Account") and insufficientBalance.
    Result<> callRecurringCharge(const RecurringChargeInput& input, const IdGenerator& newId);

private:
    Result<> recordTransfer(const Input& input, const IdGenerator& newId);

    TransactionRepository& transactions_;
    AccountRepository& accounts_;
    CardRepository& cards_;
    RecurringChargeRepository& charges_;
    ChargePosting posting_;
    const Clock& clock_;
};

}  // namespace lumarest
