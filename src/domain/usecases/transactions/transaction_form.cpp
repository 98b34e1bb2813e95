/*
 * Turns the text and selections of a saved form into one call on the use case passed in. The typed
 * amount is parsed first, then the instalment count, then the clash between recurring and
 * instalments, and each failure returns before the use case is touched. The branches that follow
 * are tried in order, so the later ones rely on what the earlier ones have already taken.
 */
#include "domain/usecases/transactions/transaction_form.h"

#include "domain/usecases/common/typed_input.h"

namespace lumarest {

Result<> submitTransactionForm(AddTransactionUseCase& useCase, const TransactionForm& form,
                               const IdGenerator& newId) {
    const auto amount = parseTypedAmount(form.amount);
    if (!amount || !amount->isPositive()) return DomainFailure::invalidAmount();
    int installments = 1;
    // A count that is present must be valid for every type, even one that doesn't use it: "0" on
    // an income fails here.
    if (!form.installments.empty()) {
        const auto typed = parseTypedInteger(form.installments);
        if (!typed || *typed < 1) return DomainFailure::invalidInstallments();
        installments = *typed;
    }
    const bool cardCharge = form.type == TxType::creditCharge;
    if (cardCharge && form.recurring && installments >= 2)
        return DomainFailure::recurringChargeMustNotHaveInstallments();

    // A recurring expense ignores the count, because only a card charge was checked for the clash
    // above.
    if ((cardCharge || form.type == TxType::expense) && form.recurring)
        return useCase.callRecurringCharge({.amount = *amount,
                                            .automatic = form.automatic,
                                            .account = form.account,
                                            .card = form.card,
                                            .description = form.description,
                                            .category = form.category,
                                            .date = form.date},
                                           newId);
    if (cardCharge && installments >= 2 && form.card)
        return useCase.callInstallments({.card = *form.card,
                                         .totalAmount = *amount,
                                         .installments = installments,
                                         .description = form.description,
                                         .category = form.category,
                                         .date = form.date},
                                        newId);
    // A charge of 2 or more instalments with no card also lands here, as one transaction for the
    // whole amount. The funds field is not set, so it keeps its default of required.
    return useCase.call({.type = form.type,
                         .amount = *amount,
                         .description = form.description,
                         .category = form.category,
                         .date = form.date,
                         .account = form.account,
                         .card = form.card,
                         .fromAccount = form.fromAccount,
                         .toAccount = form.toAccount},
                        newId);
}

}  // namespace lumarest
