#pragma once

#include <optional>
#include <string>

#include "domain/usecases/transactions/add_transaction_use_case.h"

namespace lumarest {

// What the add-transaction form holds when the user saves: the amount and the
// instalment count as typed, and every selection, including those the chosen
// type hides (they are sent as they are).
struct TransactionForm {
    TxType type = TxType::expense;
    std::string amount{};
    std::string description{};
    std::string category = "food";
    std::optional<std::string> card{};
    std::optional<std::string> account{};
    std::optional<std::string> fromAccount{};
    std::optional<std::string> toAccount{};
    DateOnly date{};
    std::string installments{};  // empty or 1: a single payment
    bool recurring = false;
    bool automatic = true;
};

// Checks what only the form knows (invalidAmount for an amount that is not a
// finite number above zero, invalidInstallments, and
// recurringChargeMustNotHaveInstallments for a recurring card charge in
// instalments), then records through the operation that fits: a recurring
// expense or card charge as a fixed charge, a card charge of 2 or more
// instalments with a card as an instalment plan, anything else as one
// transaction. The GUI's form and lumarest-cli submit through this.
Result<> submitTransactionForm(AddTransactionUseCase& useCase, const TransactionForm& form,
                               const IdGenerator& newId);

}  // namespace lumarest
