/*
 * Wires the application's objects together: each provider fills its own lazy slot on demand and
 * returns a reference to what the slot holds. Asking for an object pulls in what it needs, down to
 * the single AppDatabase under the repositories, the worker and the use cases, or to the secret
 * store under the credential stores. Two helper templates cover the common cases. Providers that
 * must put off work until the object is really built pass their own factory lambda instead.
 */
#include "application/providers/app_container.h"

#include "application/backup/automatic_backup_checker.h"
#include "application/backup/backup_service.h"
#include "application/backup/ledger_replacement.h"
#include "application/import/statement_import_service.h"
#include "application/ledger/ledger_worker.h"
#include "application/reports/derived_value.h"
#include "application/reports/report_queries.h"
#include "application/secrets/backup_password_store.h"
#include "application/secrets/secure_api_key_store.h"
#include "application/services/card_billing_cycle_scheduler.h"
#include "application/services/monthly_init_scheduler.h"
#include "application/startup/startup_job.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/oauth_token_store.h"
#include "data/database/app_database.h"
#include "data/database/sqlite_ledger_steps.h"
#include "data/import/sqlite_import_store.h"
#include "data/repositories/sqlite_repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/debts/debt_settlement_use_cases.h"
#include "domain/usecases/debts/toggle_debt_status_use_case.h"
#include "domain/usecases/debts/update_debt_use_case.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/recurring/remove_recurring_charge_use_case.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "platform/curl_http_client.h"

namespace lumarest {

// Stores the options and builds nothing else; the database object is created when a provider first
// needs it.
AppContainer::AppContainer(Options options) : options_(std::move(options)) {}

// Defined here, where the included headers make the held types complete. Members are destroyed in
// reverse order of declaration, so a slot whose object refers to another must be declared after it
// in the class.
AppContainer::~AppContainer() = default;

std::filesystem::path AppContainer::databaseFile() const {
    // The name has to be relative: joining an absolute path would discard the data directory.
    return options_.dataDirectory / std::string(kDatabaseFileName);
}

// The root of the ledger's objects. Repositories, ledger steps, worker and backup source are all
// given this one instance, so they work on the same database.
AppDatabase& AppContainer::appDatabaseProvider() {
    return database_.get([&] { return std::make_unique<AppDatabase>(databaseFile()); });
}

LedgerSteps& AppContainer::ledgerStepsProvider() {
    return steps_.get([&] { return std::make_unique<SqliteLedgerSteps>(appDatabaseProvider()); });
}

// The worker is given the same database object as the repositories. The database is requested
// inside the factory, so a filled slot does not ask for it again.
LedgerWorker& AppContainer::ledgerWorkerProvider() {
    return worker_.get([&] { return std::make_unique<LedgerWorker>(appDatabaseProvider()); });
}

BackupDataSource& AppContainer::backupDataSourceProvider() {
    return backupDataSource_.get([&] { return std::make_unique<BackupDataSource>(appDatabaseProvider()); });
}

// Repository is named by the caller because it cannot be deduced; Interface comes from the slot.
// The lambda states its return type so that the concrete pointer converts to the interface pointer
// the slot holds.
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

// UseCase is deduced from the slot, so the slot passed in decides what gets built. The parts are
// evaluated before slot.get is reached, so every call asks their providers, even when the slot is
// already filled. Their references stay valid because the factory runs within this call.
template <class UseCase, class... Parts>
static UseCase& makeUseCase(Lazy<UseCase>& slot, Parts&&... parts) {
    return slot.get([&] { return std::make_unique<UseCase>(std::forward<Parts>(parts)...); });
}

// On a fresh container this call creates the database, then the repositories, then the use case.
// The order in which the arguments are evaluated is unspecified, so a provider must not count on a
// neighbouring one having run first.
AddTransactionUseCase& AppContainer::addTransactionUseCaseProvider() {
    return makeUseCase(addTransaction_, transactionRepositoryProvider(), accountRepositoryProvider(),
                       cardRepositoryProvider(), recurringChargeRepositoryProvider(), clockProvider());
}
// Needs the debt and installment history repositories on top of the parts that adding a
// transaction takes.
DeleteTransactionUseCase& AppContainer::deleteTransactionUseCaseProvider() {
    return makeUseCase(deleteTransaction_, transactionRepositoryProvider(), accountRepositoryProvider(),
                       cardRepositoryProvider(), debtRepositoryProvider(), recurringChargeRepositoryProvider(),
                       installmentHistoryRepositoryProvider(), clockProvider());
}
AddRecurringChargeUseCase& AppContainer::addRecurringChargeUseCaseProvider() {
    return makeUseCase(addRecurringCharge_, recurringChargeRepositoryProvider(), clockProvider());
}
// Takes the account, card and transaction repositories as well as the charges, whereas adding or
// removing a charge gets by with the charge repository, plus the clock for adding.
ApplyRecurringChargeUseCase& AppContainer::applyRecurringChargeUseCaseProvider() {
    return makeUseCase(applyRecurringCharge_, recurringChargeRepositoryProvider(),
                       installmentHistoryRepositoryProvider(), transactionRepositoryProvider(),
                       cardRepositoryProvider(), accountRepositoryProvider(), clockProvider());
}
RemoveRecurringChargeUseCase& AppContainer::removeRecurringChargeUseCaseProvider() {
    return makeUseCase(removeRecurringCharge_, recurringChargeRepositoryProvider());
}
AddDebtUseCase& AppContainer::addDebtUseCaseProvider() {
    return makeUseCase(addDebt_, debtRepositoryProvider(), clockProvider());
}
// Paying and collecting a debt are built from the same four parts; only the slot tells them apart.
PayDebtUseCase& AppContainer::payDebtUseCaseProvider() {
    return makeUseCase(payDebt_, debtRepositoryProvider(), accountRepositoryProvider(),
                       transactionRepositoryProvider(), clockProvider());
}
CollectDebtUseCase& AppContainer::collectDebtUseCaseProvider() {
    return makeUseCase(collectDebt_, debtRepositoryProvider(), accountRepositoryProvider(),
                       transactionRepositoryProvider(), clockProvider());
}
// Toggling the status takes the clock, which the plain update below does without.
ToggleDebtStatusUseCase& AppContainer::toggleDebtStatusUseCaseProvider() {
    return makeUseCase(toggleDebtStatus_, debtRepositoryProvider(), clockProvider());
}
UpdateDebtUseCase& AppContainer::updateDebtUseCaseProvider() {
    return makeUseCase(updateDebt_, debtRepositoryProvider());
}
// Accounts, cards and categories follow one pattern: adding takes the repository and the clock,
// while updating and removing take the repository alone.
AddAccountUseCase& AppContainer::addAccountUseCaseProvider() {
    return makeUseCase(addAccount_, accountRepositoryProvider(), clockProvider());
}
UpdateAccountUseCase& AppContainer::updateAccountUseCaseProvider() {
    return makeUseCase(updateAccount_, accountRepositoryProvider());
}
RemoveAccountUseCase& AppContainer::removeAccountUseCaseProvider() {
    return makeUseCase(removeAccount_, accountRepositoryProvider());
}
AddCardUseCase& AppContainer::addCardUseCaseProvider() {
    return makeUseCase(addCard_, cardRepositoryProvider(), clockProvider());
}
UpdateCardUseCase& AppContainer::updateCardUseCaseProvider() {
    return makeUseCase(updateCard_, cardRepositoryProvider());
}
RemoveCardUseCase& AppContainer::removeCardUseCaseProvider() {
    return makeUseCase(removeCard_, cardRepositoryProvider());
}
AddCategoryUseCase& AppContainer::addCategoryUseCaseProvider() {
    return makeUseCase(addCategory_, categoryRepositoryProvider(), clockProvider());
}
UpdateCategoryUseCase& AppContainer::updateCategoryUseCaseProvider() {
    return makeUseCase(updateCategory_, categoryRepositoryProvider());
}
RemoveCategoryUseCase& AppContainer::removeCategoryUseCaseProvider() {
    return makeUseCase(removeCategory_, categoryRepositoryProvider());
}

// Reuses the container's own ApplyRecurringChargeUseCase, so the monthly run and a charge applied
// directly go through the same object. A change to how that one is built reaches both.
MonthlyInitUseCase& AppContainer::monthlyInitUseCaseProvider() {
    return makeUseCase(monthlyInit_, monthFlagsRepositoryProvider(), recurringChargeRepositoryProvider(),
                       applyRecurringChargeUseCaseProvider(), ledgerStepsProvider(), clockProvider());
}
// Asking for the scheduler also builds the whole monthly use case and its repositories.
MonthlyInitScheduler& AppContainer::monthlyInitSchedulerProvider() {
    return makeUseCase(monthlyInitScheduler_, monthlyInitUseCaseProvider(), idGeneratorProvider());
}
// Like the monthly use case, this takes the ledger steps besides its repositories, and both
// receive the same instance.
RefreshCardBillingCycleUseCase& AppContainer::refreshCardBillingCycleUseCaseProvider() {
    return makeUseCase(refreshCardBillingCycle_, cardRepositoryProvider(), transactionRepositoryProvider(),
                       ledgerStepsProvider(), clockProvider());
}
CardBillingCycleScheduler& AppContainer::cardBillingCycleSchedulerProvider() {
    return makeUseCase(cardBillingCycleScheduler_, refreshCardBillingCycleUseCaseProvider());
}

// The query is an argument, so it is put together on each call and handed over only when the slot
// is still empty. The worker and the query's repositories rest on the same database. The two
// providers below work the same way.
DerivedValue<MonthlySummary>& AppContainer::monthlySummaryProvider() {
    return makeUseCase(monthlySummary_, ledgerWorkerProvider(),
                       monthlySummaryQuery(appDatabaseProvider(), transactionRepositoryProvider(), clockProvider()));
}
DerivedValue<std::vector<MonthlySummary>>& AppContainer::monthlyExpenseTrendProvider() {
    return makeUseCase(monthlyExpenseTrend_, ledgerWorkerProvider(),
                       monthlyExpenseTrendQuery(appDatabaseProvider(), transactionRepositoryProvider(), clockProvider()));
}
// This query also takes the config repository, which the two above do not need.
DerivedValue<BudgetStatus>& AppContainer::budgetStatusProvider() {
    return makeUseCase(budgetStatus_, ledgerWorkerProvider(),
                       budgetStatusQuery(configRepositoryProvider(), appDatabaseProvider(), transactionRepositoryProvider(),
                                         clockProvider()));
}

// Both options are passed as lvalues, so they are not moved out of options_. The API key, backup
// password and OAuth token stores below all sit on this one object.
SessionFallbackSecretStore& AppContainer::secretStoreProvider() {
    return makeUseCase(secretStore_, options_.secretStore, options_.secretStoreNotice);
}
SecureApiKeyStore& AppContainer::secureApiKeyStoreProvider() {
    return makeUseCase(secureApiKeyStore_, secretStoreProvider());
}
BackupPasswordStore& AppContainer::backupPasswordStoreProvider() {
    return makeUseCase(backupPasswordStore_, secretStoreProvider());
}
OAuthTokenStore& AppContainer::oauthTokenStoreProvider() {
    return makeUseCase(oauthTokenStore_, secretStoreProvider());
}

CloudBackup& AppContainer::cloudBackupProvider() {
    return cloudBackup_.get([&] {
        // A storage factory given in the options wins; otherwise one is made from the data
        // directory, the token store and the browser opener. The token store is requested only in
        // that second case. The choice sits inside the lambda so that it is made when the backup
        // is built and not on later calls.
        auto storageFactory = options_.backupStorageFactory
                                  ? options_.backupStorageFactory
                                  : options_.makeCloudStorage(options_.dataDirectory, oauthTokenStoreProvider(),
                                                              options_.openBrowser);
        // The factory is a local copy, so moving it leaves the options intact. The password store
        // and the ledger replacement are the instances that the container's other providers
        // return.
        return std::make_unique<CloudBackup>(ledgerWorkerProvider(), appDatabaseProvider(), configRepositoryProvider(),
                                             backupDataSourceProvider(), backupPasswordStoreProvider(),
                                             ledgerReplacementProvider(), std::move(storageFactory), clockProvider());
    });
}
LedgerReplacement& AppContainer::ledgerReplacementProvider() {
    return makeUseCase(ledgerReplacement_, ledgerWorkerProvider(), appDatabaseProvider(), configRepositoryProvider(),
                       backupPasswordStoreProvider());
}
// The backup service is passed as a callback, so building the checker does not build CloudBackup
// or choose a storage; that waits until the callback is invoked. Capturing `this` holds because
// the checker lives in one of the container's own slots.
AutomaticBackupChecker& AppContainer::automaticBackupCheckerProvider() {
    return makeUseCase(automaticBackupChecker_, ledgerWorkerProvider(), configRepositoryProvider(),
                       backupPasswordStoreProvider(), [this] { return cloudBackupProvider().backupService(); },
                       clockProvider());
}

// The repository helper fits any interface whose implementation is constructed from the database
// alone, as this store is.
ImportStore& AppContainer::importStoreProvider() {
    return makeRepository<SqliteImportStore>(importStore_, appDatabaseProvider());
}
// The startup job receives the container itself and can reach any public provider through it. With
// makeUseCase the job would be created on every call; inside the lambda it is created only along
// with the bootstrap.
AppBootstrap& AppContainer::appBootstrapProvider() {
    return bootstrap_.get([&] { return std::make_unique<AppBootstrap>(startupJob(*this)); });
}

// Besides the repositories, the import gets the shared add and delete use cases, so a rule changed
// in either of them applies to imported transactions too.
StatementImportService& AppContainer::statementImportServiceProvider() {
    return makeUseCase(statementImport_, ledgerWorkerProvider(), transactionRepositoryProvider(),
                       accountRepositoryProvider(), cardRepositoryProvider(), categoryRepositoryProvider(),
                       importStoreProvider(), addTransactionUseCaseProvider(), deleteTransactionUseCaseProvider(),
                       clockProvider(), idGeneratorProvider());
}

}  // namespace lumarest
