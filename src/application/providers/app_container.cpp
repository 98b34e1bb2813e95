#include "application/providers/app_container.h"

#include "application/ledger/ledger_worker.h"
#include "application/startup/app_bootstrap.h"
#include "application/startup/category_seeder.h"
#include "data/database/app_database.h"
#include "data/repositories/sqlite_repositories.h"

namespace lumarest {

AppContainer::AppContainer(Options options) : options_(std::move(options)) {}

AppContainer::~AppContainer() = default;

std::filesystem::path AppContainer::databaseFile() const {
    return options_.dataDirectory / std::string(kDatabaseFileName);
}

AppDatabase& AppContainer::appDatabaseProvider() {
    return database_.get([&] { return std::make_unique<AppDatabase>(databaseFile()); });
}

LedgerWorker& AppContainer::ledgerWorkerProvider() {
    return worker_.get([&] { return std::make_unique<LedgerWorker>(appDatabaseProvider()); });
}

template <class Repository, class Interface>
static Interface& makeRepository(Lazy<Interface>& slot, AppDatabase& db) {
    return slot.get([&]() -> std::unique_ptr<Interface> { return std::make_unique<Repository>(db); });
}

TransactionRepository& AppContainer::transactionRepositoryProvider() {
    return makeRepository<SqliteTransactionRepository>(transactions_, appDatabaseProvider());
}
AccountRepository& AppContainer::accountRepositoryProvider() {
    return makeRepository<SqliteAccountRepository>(accounts_, appDatabaseProvider());
}
CardRepository& AppContainer::cardRepositoryProvider() {
    return makeRepository<SqliteCardRepository>(cards_, appDatabaseProvider());
}
DebtRepository& AppContainer::debtRepositoryProvider() {
    return makeRepository<SqliteDebtRepository>(debts_, appDatabaseProvider());
}
CategoryRepository& AppContainer::categoryRepositoryProvider() {
    return makeRepository<SqliteCategoryRepository>(categories_, appDatabaseProvider());
}
RecurringChargeRepository& AppContainer::recurringChargeRepositoryProvider() {
    return makeRepository<SqliteRecurringChargeRepository>(recurringCharges_, appDatabaseProvider());
}
InstallmentHistoryRepository& AppContainer::installmentHistoryRepositoryProvider() {
    return makeRepository<SqliteInstallmentHistoryRepository>(installmentHistory_, appDatabaseProvider());
}
ConfigRepository& AppContainer::configRepositoryProvider() {
    return makeRepository<SqliteConfigRepository>(config_, appDatabaseProvider());
}
MonthFlagsRepository& AppContainer::monthFlagsRepositoryProvider() {
    return makeRepository<SqliteMonthFlagsRepository>(monthFlags_, appDatabaseProvider());
}

AppBootstrap& AppContainer::appBootstrapProvider() {
    return bootstrap_.get([&] {
        auto noOp = [](std::string what) { return [what] { return what; }; };
        std::vector<AppBootstrap::Stage> stages = {
            // Stages 1-3 are placeholders until their operations exist.
            {"monthly_init", noOp("sin operación todavía")},
            {"card_billing_cycle", noOp("sin operación todavía")},
            {"automatic_backup", noOp("sin operación todavía")},
            {"category_seeding",
             [this] {
                 CategorySeeder seeder(categoryRepositoryProvider(), idGeneratorProvider(), clockProvider());
                 const auto added = seeder.ensureSeeded();
                 return std::to_string(added.size()) + " categorías añadidas";
             }},
        };
        return std::make_unique<AppBootstrap>(ledgerWorkerProvider(), std::move(stages));
    });
}

}  // namespace lumarest
