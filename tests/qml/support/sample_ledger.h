/*
 * Fills a test ledger through its use cases, one ledger operation per entry, and reports the first
 * error as text. Order matters: accounts and the card come first because later entries refer to
 * them by their exact names. Once one entry fails the rest are skipped, so the message returned is
 * the original cause and not a follow-on error.
 */
#pragma once

#include <QString>

#include <string>

#include "application/ledger/ledger_operation.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "support/test_ledger.h"

namespace lumarest::testing {

// A ledger with something on every screen, put in through the use cases as the
// screens would: own and third-party accounts, a card with an instalment plan,
// enough movements to scroll, long descriptions, a budget, debts and a fixed
// charge. The first failure's message, or an empty text.
inline QString seedSampleLedger(TestLedger& ledger) {
    AppContainer& c = ledger.c();
    const IdGenerator& newId = c.idGeneratorProvider();
    std::string failure;
    // Generic because the use cases may return different result types; each needs only isSuccess()
    // and failure(). The text in `failure` doubles as the stop flag for later calls.
    const auto run = [&](auto operation) {
        if (!failure.empty()) return;
        const auto result = ledger.op(operation);
        if (!result.isSuccess()) failure = result.failure().message();
    };
    const auto account = [&](const std::string& name, double balance, OwnerType owner) {
        run([&] {
            return c.addAccountUseCaseProvider().call(
                {.name = name, .balance = Money::fromDouble(balance), .color = "#2196f3", .ownerType = owner}, newId);
        });
    };
    // The salary and the expenses below repeat this name letter for letter, and the fixed charge
    // does the same with "Efectivo"; rename them together.
    account("Cuenta corriente del banco principal", 4200, OwnerType::own);
    account("Efectivo", 180.5, OwnerType::own);
    account("Cuenta de ahorro de mamá", 900, OwnerType::third);
    run([&] {
        return c.addCardUseCaseProvider().call(
            {.name = "Visa Oro", .limit = Money::fromDouble(3000), .color = "#ff9800", .cutoffDay = 10,
             .paymentDueDay = 5},
            newId);
    });

    AddTransactionUseCase& record = c.addTransactionUseCaseProvider();
    // Read once from the ledger's own clock, so every movement shares one date whatever the
    // machine's date is.
    const DateOnly today = ledger.clock->today();
    run([&] {
        return record.call({.type = TxType::income, .amount = Money::fromDouble(2500), .description = "Salario de marzo",
                            .category = "salary", .date = today, .account = "Cuenta corriente del banco principal"},
                           newId);
    });
    const char* const categories[] = {"food", "transport", "entertainment", "health", "shopping", "utilities"};
    // Amounts rise by 7 from 12.50 to 103.50 and total 812, well under the 4200 opening balance.
    // Indexes 0, 3, 6, 9 and 12 get the long description, the others a short one such as "Gasto 2"
    // for index 1. Six categories over 14 rows give the first two three rows each and the other
    // four two each.
    for (int i = 0; i < 14; ++i) {
        run([&] {
            return record.call({.type = TxType::expense,
                                .amount = Money::fromDouble(12.5 + i * 7),
                                .description = i % 3 == 0 ? "Compra semanal en el supermercado del barrio con la familia"
                                                          : "Gasto " + std::to_string(i + 1),
                                .category = categories[i % 6],
                                .date = today,
                                .account = "Cuenta corriente del banco principal"},
                               newId);
        });
    }
    // Names a card where the movements above name an account.
    run([&] {
        return record.call({.type = TxType::creditCharge, .amount = Money::fromDouble(64.9), .description = "Cena",
                            .category = "food", .date = today, .card = "Visa Oro"},
                           newId);
    });
    // 1200 over 12 instalments divides evenly into 100 each; with the 64.90 dinner the card's
    // charges come to 1264.90, below its 3000 limit.
    run([&] {
        return record.callInstallments({.card = "Visa Oro", .totalAmount = Money::fromDouble(1200), .installments = 12,
                                        .description = "Portátil", .category = "shopping", .date = today},
                                       newId);
    });
    run([&] {
        return c.addRecurringChargeUseCaseProvider().call(
            {.type = RecurringType::fixed, .description = "Internet del hogar", .category = "utilities",
             .monthlyAmount = Money::fromDouble(39.99), .account = std::string("Efectivo")},
            newId);
    });
    // This debt and the next use different debt types, so both kinds have an entry.
    run([&] {
        return c.addDebtUseCaseProvider().call({.name = "Préstamo del coche", .debtorName = "Banco",
                                                .amount = Money::fromDouble(5000), .debtType = DebtType::contra},
                                               newId);
    });
    run([&] {
        return c.addDebtUseCaseProvider().call({.name = "Entradas del concierto", .debtorName = "Lucía",
                                                .amount = Money::fromDouble(80), .debtType = DebtType::favor},
                                               newId);
    });
    // The budget is a configuration value, not a use case, so it bypasses `run` and needs its own
    // failure check. It is stored as a decimal string of cents: 1500 becomes "150000".
    if (failure.empty())
        ledger.job([&] { c.configRepositoryProvider().set("monthly_budget", std::to_string(Money::fromDouble(1500).cents())); });
    return QString::fromStdString(failure);
}

}  // namespace lumarest::testing
