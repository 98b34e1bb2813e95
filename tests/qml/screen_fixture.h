/*
 * Puts a filled ledger under the screen tests, on a day the test chooses. Accounts, cards and
 * transactions go in through the use cases, run as ledger operations on the container's worker,
 * and a failed result fails the running test. Categories, the budget and a card's cycle figures
 * are written in plain ledger jobs instead. The screen context is built from the same container,
 * so screens and helpers work on the same data.
 */
#pragma once

#include <QtTest>

#include <memory>
#include <string>

#include "application/ledger/ledger_operation.h"
#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/startup/category_seeder.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "presentation/shared/screen_context.h"
#include "support/test_ledger.h"

namespace lumarest::testing {

// The test ledger with the screen context made from its container, on the
// day `today` (noon), and short ways to put rows in through the use cases.
class ScreenFixture : public TestLedger {
public:
    // The body runs after the member initializers, so the context already exists when the day is
    // set.
    explicit ScreenFixture(DateOnly today = DateOnly(2025, 3, 15)) { setToday(today); }

    void seedCategories() {
        job([&] { CategorySeeder(container->categoryRepositoryProvider(), container->idGeneratorProvider(), *clock).ensureSeeded(); });
    }
    void addAccount(const std::string& name, double balance, OwnerType owner = OwnerType::own) {
        expectSuccess(runLedgerOperation(worker(), [&] {
            return container->addAccountUseCaseProvider().call(
                {.name = name, .balance = Money::fromDouble(balance), .color = "#2196f3", .ownerType = owner},
                container->idGeneratorProvider());
        }));
    }
    // A card with the given cycle figures stored as they are.
    void addCard(const std::string& name, double limit, double monthlySpent = 0, double nextPayment = 0,
                 int cutoffDay = 10, int paymentDueDay = 5) {
        expectSuccess(runLedgerOperation(worker(), [&] {
            return container->addCardUseCaseProvider().call(
                {.name = name, .limit = Money::fromDouble(limit), .color = "#ff9800", .cutoffDay = cutoffDay,
                 .paymentDueDay = paymentDueDay},
                container->idGeneratorProvider());
        }));
        // The input above carries only the card's terms, so the two cycle figures are written in a
        // second step: load the stored card, change it, update it. The card must be found by its
        // name, because the result is dereferenced.
        job([&] {
            auto& cards = container->cardRepositoryProvider();
            Card card = *cards.findByIdOrName(name);
            card.monthlySpent = Money::fromDouble(monthlySpent);
            card.nextPayment = Money::fromDouble(nextPayment);
            cards.update(card);
        });
    }
    void record(const AddTransactionUseCase::Input& input) {
        expectSuccess(runLedgerOperation(worker(), [&] {
            return container->addTransactionUseCaseProvider().call(input, container->idGeneratorProvider());
        }));
    }
    // An expense of `amount` in `category` today, from `account`.
    void spend(double amount, const std::string& category, const std::string& account,
               const std::string& description = "gasto") {
        // The date comes from the test clock, so the expense falls on the fixture's day and not on
        // the real one.
        record({.type = TxType::expense, .amount = Money::fromDouble(amount), .description = description,
                .category = category, .date = clock->today(), .account = account});
    }
    void setBudget(double dollars) {
        // The setting is stored as text in whole cents: 1500.5 dollars becomes "150050".
        job([&] { container->configRepositoryProvider().set("monthly_budget", std::to_string(Money::fromDouble(dollars).cents())); });
    }
    LedgerWorker& worker() { return container->ledgerWorkerProvider(); }

    // The container belongs to the base class, so it is there before the context is made and goes
    // away after it.
    std::unique_ptr<ScreenContext> context = std::make_unique<ScreenContext>(*container);

private:
    static void expectSuccess(const Result<>& result) {
        // QFAIL records the failure with the use case's own message and returns from this helper
        // only; the calling test goes on.
        if (!result.isSuccess()) QFAIL(result.failure().message().c_str());
    }
};

}  // namespace lumarest::testing
