#pragma once

#include <filesystem>
#include <memory>

#include "application/providers/lazy.h"
#include "platform/clock.h"
#include "platform/id_generator.h"

namespace lumarest {

class AppDatabase;
class LedgerWorker;
class AppBootstrap;
class TransactionRepository;
class AccountRepository;
class CardRepository;
class DebtRepository;
class CategoryRepository;
class RecurringChargeRepository;
class InstallmentHistoryRepository;
class ConfigRepository;
class MonthFlagsRepository;

// The shared objects of one run. Each is made lazily, once, from the shared
// objects it needs, and lives until the container is destroyed. The
// repositories may only be used inside ledger jobs.
class AppContainer {
public:
    struct Options {
        std::filesystem::path dataDirectory;
        std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
        IdGenerator idGenerator = newUuidV4;
    };

    explicit AppContainer(Options options);
    ~AppContainer();
    AppContainer(const AppContainer&) = delete;
    AppContainer& operator=(const AppContainer&) = delete;

    const Clock& clockProvider() const { return *options_.clock; }
    const IdGenerator& idGeneratorProvider() const { return options_.idGenerator; }
    std::filesystem::path databaseFile() const;

    AppDatabase& appDatabaseProvider();
    LedgerWorker& ledgerWorkerProvider();

    TransactionRepository& transactionRepositoryProvider();
    AccountRepository& accountRepositoryProvider();
    CardRepository& cardRepositoryProvider();
    DebtRepository& debtRepositoryProvider();
    CategoryRepository& categoryRepositoryProvider();
    RecurringChargeRepository& recurringChargeRepositoryProvider();
    InstallmentHistoryRepository& installmentHistoryRepositoryProvider();
    ConfigRepository& configRepositoryProvider();
    MonthFlagsRepository& monthFlagsRepositoryProvider();

    // The start-up job: monthly initialisation, card billing cycle, automatic
    // backup, category seeding.
    AppBootstrap& appBootstrapProvider();

private:
    Options options_;
    // Declared so that the worker is destroyed (and drained) before what its jobs use.
    Lazy<AppDatabase> database_;
    Lazy<TransactionRepository> transactions_;
    Lazy<AccountRepository> accounts_;
    Lazy<CardRepository> cards_;
    Lazy<DebtRepository> debts_;
    Lazy<CategoryRepository> categories_;
    Lazy<RecurringChargeRepository> recurringCharges_;
    Lazy<InstallmentHistoryRepository> installmentHistory_;
    Lazy<ConfigRepository> config_;
    Lazy<MonthFlagsRepository> monthFlags_;
    Lazy<AppBootstrap> bootstrap_;
    Lazy<LedgerWorker> worker_;
};

}  // namespace lumarest
