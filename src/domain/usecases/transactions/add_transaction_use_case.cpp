/*
 * Records new ledger entries and applies their effect on accounts and cards. A plain entry or a
 * transfer enters through call(), a card purchase in instalments through callInstallments(), and a
 * repeating charge through callRecurringCharge(). Each path makes its checks before its first
 * write and draws ids only after them, so a failure returned here leaves nothing half recorded.
 * The instalment and recurring paths store the plan or charge, then hand the first posting to
 * `posting_`.
 */
#include "domain/usecases/transactions/add_transaction_use_case.h"

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/common/balance_moves.h"

namespace lumarest {

Result<> AddTransactionUseCase::call(const Input& input, const IdGenerator& newId) {
    // Amounts are stored positive; the direction comes from the type, and the sign is applied only
    // when a balance is changed.
    if (!input.amount.isPositive()) return DomainFailure::invalidAmount();
    if (input.type == TxType::transfer) return recordTransfer(input, newId);

    const bool debitsAccount = input.type == TxType::expense || input.type == TxType::creditPayment;
    std::optional<Account> account;
    // For a card charge the account is not looked up: its text is stored on the transaction but no
    // balance moves.
    if (input.account && (debitsAccount || input.type == TxType::income)) {
        account = accounts_.findByIdOrName(*input.account);
        // An unknown account stops a debit, but an income is still recorded, with no balance to
        // raise. This check also makes the dereference in the next one valid. A balance equal to
        // the amount is enough.
        if (debitsAccount && !account) return DomainFailure::notFound("Account", *input.account);
        if (debitsAccount && input.funds == FundsCheck::required && account->balance < input.amount)
            return DomainFailure::insufficientBalance(account->id);
    }
    std::optional<Card> card;
    // A card that is not found does not stop the entry; it is recorded and no card is updated.
    if (input.card && (input.type == TxType::creditCharge || input.type == TxType::creditPayment))
        card = cards_.findByIdOrName(*input.card);

    // `card` and `account` keep the text the caller gave, be it a name or an id, not the entity
    // found.
    transactions_.add(Transaction{.id = newId(),
                                  .type = input.type,
                                  .amount = input.amount,
                                  .description = input.description,
                                  .category = input.category,
                                  .date = input.date,
                                  .createdAt = clock_.now(),
                                  .card = input.card,
                                  .account = input.account,
                                  .transferId = std::nullopt,
                                  .debtId = std::nullopt,
                                  .recurringId = std::nullopt});
    // A charge raises what the card has spent, while a payment lowers its next payment and,
    // through the account below, the balance it is paid from.
    if (card)
        cards_.update(input.type == TxType::creditCharge ? withSpentRaisedBy(*card, input.amount)
                                                         : withNextPaymentChangedBy(*card, -input.amount));
    // An account is held only for income, expense and card payment, so everything but income is a
    // debit.
    if (account) accounts_.add(withBalanceChangedBy(*account, input.type == TxType::income ? input.amount : -input.amount));
    return Result<>::success();
}

Result<> AddTransactionUseCase::recordTransfer(const Input& input, const IdGenerator& newId) {
    if (!input.fromAccount || !input.toAccount) return DomainFailure::notFound("Account", "from/to requerido");
    // Equal texts are refused before any lookup.
    if (*input.fromAccount == *input.toAccount) return DomainFailure::sameAccountTransfer();
    const auto source = accounts_.findByIdOrName(*input.fromAccount);
    if (!source) return DomainFailure::notFound("Account", *input.fromAccount);
    // Funds are required for every transfer, whatever `input.funds` says.
    if (source->balance < input.amount) return DomainFailure::insufficientBalance(source->id);
    const auto destination = accounts_.findByIdOrName(*input.toAccount);
    if (!destination) return DomainFailure::notFound("Account", *input.toAccount);
    // Two different texts can still name one account (its name and its id);
    // moving money from it to itself would only rewrite its balance wrongly.
    if (destination->id == source->id) return DomainFailure::sameAccountTransfer();

    // Both legs carry this id, which ties them together, while each draws an id of its own. Their
    // category is the transfer one, so the monthly income and expense totals leave them out.
    const std::string transferId = newId();
    const std::string description = "Transferencia: " + source->name + " → " + destination->name;
    const auto leg = [&](TxType type, const Account& account) {
        return Transaction{.id = newId(),
                           .type = type,
                           .amount = input.amount,
                           .description = description,
                           .category = std::string(kTransferCategory),
                           .date = input.date,
                           .createdAt = clock_.now(),
                           .card = std::nullopt,
                           .account = account.name,
                           .transferId = transferId,
                           .debtId = std::nullopt,
                           .recurringId = std::nullopt};
    };
    transactions_.add(leg(TxType::expense, *source));
    transactions_.add(leg(TxType::income, *destination));
    // Both balances were read before any write. That is sound only because the ids are known to
    // differ: neither update can overwrite the other.
    accounts_.add(withBalanceChangedBy(*source, -input.amount));
    accounts_.add(withBalanceChangedBy(*destination, input.amount));
    return Result<>::success();
}

Result<> AddTransactionUseCase::callInstallments(const InstallmentsInput& input, const IdGenerator& newId) {
    if (!input.totalAmount.isPositive()) return DomainFailure::invalidAmount();
    // A single instalment is refused too, as a plan needs at least two; this also keeps zero away
    // from the division.
    if (input.installments <= 1) return DomainFailure::invalidInstallments();
    // Every instalment, the first included, is the rounded quotient; the
    // rounding difference is not carried to any of them.
    const Money installment = input.totalAmount.dividedBy(input.installments);
    // An instalment that rounds to 0.00 would post empty charges: the amount is
    // too small for the count, so it is the amount that is refused.
    if (!installment.isPositive()) return DomainFailure::invalidAmount();
    // The result is passed on to the posting as it is, found or not.
    const auto card = cards_.findByIdOrName(input.card);

    // For 100.00 in 3, `monthlyAmount` is 33.33 and the instalments add up to 99.99, while
    // `totalAmount` keeps 100.00. The first instalment is posted right below, so
    // `remainingInstallments` starts at 2.
    const RecurringCharge plan{.id = newId(),
                               .type = RecurringType::installment,
                               .description = input.description,
                               .automatic = true,
                               .category = input.category,
                               .monthlyAmount = installment,
                               .startDate = input.date,
                               .createdAt = clock_.now(),
                               .card = input.card,
                               .account = std::nullopt,
                               .totalAmount = input.totalAmount,
                               .totalInstallments = input.installments,
                               .remainingInstallments = input.installments - 1,
                               .frequency = RecurringFrequency::monthly};
    charges_.add(plan);
    posting_.postInstallment(plan, 1, card, input.date, newId);
    return Result<>::success();
}

Result<> AddTransactionUseCase::callRecurringCharge(const RecurringChargeInput& input, const IdGenerator& newId) {
    if (!input.amount.isPositive()) return DomainFailure::invalidAmount();
    // Together these two checks leave exactly one of card and account set.
    if (!input.card && !input.account) return DomainFailure::cardOrAccountRequired();
    if (input.card && input.account) return DomainFailure::cardAndAccountBothProvided();

    RecurringCharge charge{.id = {},  // drawn once every check has passed
                           .type = RecurringType::fixed,
                           .description = input.description,
                           .automatic = input.automatic,
                           .category = input.category,
                           .monthlyAmount = input.amount,
                           .startDate = input.date,
                           .createdAt = clock_.now(),
                           .card = input.card,
                           .account = input.account,
                           .totalAmount = std::nullopt,
                           .totalInstallments = std::nullopt,
                           .remainingInstallments = std::nullopt,
                           .frequency = RecurringFrequency::monthly};
    // The check runs on the charge while its id is still empty. What it finds is kept and given to
    // postFixed, and a failure returns before the charge is stored.
    const auto targets = posting_.checkFixed(charge);
    if (!targets.isSuccess()) return targets.failure();
    // The id must be set before the charge is stored and posted, since both take it from here.
    charge.id = newId();
    charges_.add(charge);
    posting_.postFixed(charge, targets.value(), input.date, newId);
    return Result<>::success();
}

}  // namespace lumarest
