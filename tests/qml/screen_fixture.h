#pragma once

// A ledger on a real file for the screens' view models: a container with a
// fixed clock and numbered ids, the screen context made from it, and short
// ways to put accounts, cards and transactions in through the use cases.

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
#include "presentation/app/screen_context.h"
#include "support/temp_dir.h"

namespace lumarest::testing {

inline Instant instantOn(const DateOnly& day) {
    using namespace std::chrono;
    return Instant(duration_cast<milliseconds>(sys_days(year(day.year()) / day.month() / day.day()).time_since_epoch()) +
                   hours(12));
}

class ScreenFixture {
public:
    explicit ScreenFixture(DateOnly today = DateOnly(2025, 3, 15))
        : clock(std::make_shared<FixedClock>(instantOn(today), today)),
          container(std::make_unique<AppContainer>(AppContainer::Options{
              .dataDirectory = dir.path(), .clock = clock, .idGenerator = [this] { return "id-" + std::to_string(++nextId); }})),
          context(std::make_unique<ScreenContext>(*container)) {}

    template <class F>
    auto job(F f) {
        return container->ledgerWorkerProvider().run(std::move(f));
    }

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
        record({.type = TxType::expense, .amount = Money::fromDouble(amount), .description = description,
                .category = category, .date = clock->today(), .account = account});
    }
    void setBudget(double dollars) {
        job([&] { container->configRepositoryProvider().set("monthly_budget", std::to_string(Money::fromDouble(dollars).cents())); });
    }
    std::vector<Transaction> transactions() {
        return job([&] { return container->transactionRepositoryProvider().getAll(); });
    }
    std::optional<Account> account(const std::string& name) {
        return job([&] { return container->accountRepositoryProvider().findByIdOrName(name); });
    }

    LedgerWorker& worker() { return container->ledgerWorkerProvider(); }

    TempDir dir;
    std::shared_ptr<FixedClock> clock;
    int nextId = 0;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<ScreenContext> context;

private:
    static void expectSuccess(const Result<>& result) {
        if (!result.isSuccess()) QFAIL(result.failure().message().c_str());
    }
};

}  // namespace lumarest::testing
