#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "application/backup/cloud_backup.h"
#include "application/backup/google_drive_storage_factory.h"
#include "application/providers/lazy.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"
#include "platform/browser_opener.h"
#include "platform/in_memory_secret_store.h"
#include "platform/session_fallback_secret_store.h"
#include "platform/uuid.h"

namespace lumarest {

class AppDatabase;
class LedgerWorker;
class AppBootstrap;
class SecureApiKeyStore;
class BackupPasswordStore;
class OAuthTokenStore;
class TransactionRepository;
class AccountRepository;
class CardRepository;
class DebtRepository;
class CategoryRepository;
class RecurringChargeRepository;
class InstallmentHistoryRepository;
class ConfigRepository;
class MonthFlagsRepository;
class LedgerSteps;
class AddTransactionUseCase;
class DeleteTransactionUseCase;
class AddRecurringChargeUseCase;
class ApplyRecurringChargeUseCase;
class RemoveRecurringChargeUseCase;
class AddDebtUseCase;
class PayDebtUseCase;
class CollectDebtUseCase;
class ToggleDebtStatusUseCase;
class UpdateDebtUseCase;
class AddAccountUseCase;
class UpdateAccountUseCase;
class RemoveAccountUseCase;
class AddCardUseCase;
class UpdateCardUseCase;
class RemoveCardUseCase;
class AddCategoryUseCase;
class UpdateCategoryUseCase;
class RemoveCategoryUseCase;
class MonthlyInitUseCase;
class MonthlyInitScheduler;
class RefreshCardBillingCycleUseCase;
class CardBillingCycleScheduler;
class BackupDataSource;
class LedgerReplacement;
class AutomaticBackupChecker;
class ImportStore;
class StatementImportService;
template <class T>
class DerivedValue;
struct MonthlySummary;
struct BudgetStatus;

// The shared objects of one run. Each is made lazily, once, from the shared
// objects it needs, and lives until the container is destroyed. The
// repositories may only be used inside ledger jobs. It only assembles them:
// the start-up job's stages are laid out in application/startup (startupJob).
class AppContainer {
public:
    using CloudStorageMaker = std::function<CloudBackup::StorageFactory(
        std::filesystem::path dataDirectory, OAuthTokenStore& tokens, BrowserOpener openBrowser)>;

    struct Options {
        std::filesystem::path dataDirectory;
        std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
        IdGenerator idGenerator = newUuidV4;
        // The platform's secret store (lumarest-cli and the app give QtKeychain's);
        // by default this process's memory only, for tests.
        std::shared_ptr<SecretStore> secretStore = std::make_shared<InMemorySecretStore>();
        // Where the Spanish notices go when that store cannot be reached.
        SessionFallbackSecretStore::Notice secretStoreNotice = SessionFallbackSecretStore::noticeOnStandardError;
        // How the cloud sign-in page is opened (the CLI also prints its address).
        BrowserOpener openBrowser = openInSystemBrowser;
        // The cloud storage the backup settings select; when empty, the one
        // makeCloudStorage makes from this container's token store.
        CloudBackup::StorageFactory backupStorageFactory = {};
        // Google Drive when chosen, over libcurl in this process. Named here, not
        // in the container's code, so that a program which passes its own
        // (lumarest-cli loads it on first use) does not link libcurl for it.
        CloudStorageMaker makeCloudStorage = googleDriveOverCurl;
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
    // Steps of a job that commit on their own, or nest as savepoints.
    LedgerSteps& ledgerStepsProvider();

    // Ledger operations: call them inside a ledger job (see runLedgerOperation).
    AddTransactionUseCase& addTransactionUseCaseProvider();
    DeleteTransactionUseCase& deleteTransactionUseCaseProvider();
    AddRecurringChargeUseCase& addRecurringChargeUseCaseProvider();
    ApplyRecurringChargeUseCase& applyRecurringChargeUseCaseProvider();
    RemoveRecurringChargeUseCase& removeRecurringChargeUseCaseProvider();
    AddDebtUseCase& addDebtUseCaseProvider();
    PayDebtUseCase& payDebtUseCaseProvider();
    CollectDebtUseCase& collectDebtUseCaseProvider();
    ToggleDebtStatusUseCase& toggleDebtStatusUseCaseProvider();
    UpdateDebtUseCase& updateDebtUseCaseProvider();
    AddAccountUseCase& addAccountUseCaseProvider();
    UpdateAccountUseCase& updateAccountUseCaseProvider();
    RemoveAccountUseCase& removeAccountUseCaseProvider();
    AddCardUseCase& addCardUseCaseProvider();
    UpdateCardUseCase& updateCardUseCaseProvider();
    RemoveCardUseCase& removeCardUseCaseProvider();
    AddCategoryUseCase& addCategoryUseCaseProvider();
    UpdateCategoryUseCase& updateCategoryUseCaseProvider();
    RemoveCategoryUseCase& removeCategoryUseCaseProvider();

    // The start-of-month jobs, start-up stages 1 and 2.
    MonthlyInitUseCase& monthlyInitUseCaseProvider();
    MonthlyInitScheduler& monthlyInitSchedulerProvider();
    RefreshCardBillingCycleUseCase& refreshCardBillingCycleUseCaseProvider();
    CardBillingCycleScheduler& cardBillingCycleSchedulerProvider();

    // The dashboard's derived values: recomputed after each commit to the
    // transactions (and, for the budget, the settings), and on invalidate().
    DerivedValue<MonthlySummary>& monthlySummaryProvider();
    DerivedValue<std::vector<MonthlySummary>>& monthlyExpenseTrendProvider();
    DerivedValue<BudgetStatus>& budgetStatusProvider();

    // The secure store: the platform's, or this session's memory when it cannot
    // be reached; and the three kinds of secrets kept in it. They may block on
    // the platform: call them off the UI thread.
    SessionFallbackSecretStore& secretStoreProvider();
    SecureApiKeyStore& secureApiKeyStoreProvider();
    BackupPasswordStore& backupPasswordStoreProvider();
    OAuthTokenStore& oauthTokenStoreProvider();
    // Reads and replaces the whole database for backups and sync; inside a ledger job.
    BackupDataSource& backupDataSourceProvider();
    // Every replacement of the whole ledger, and its undo (blocking).
    LedgerReplacement& ledgerReplacementProvider();
    // Backups in the cloud and sync: the settings, storage and services,
    // rebuilt when invalidated. Blocking: call it off the UI thread.
    CloudBackup& cloudBackupProvider();
    // Start-up stage 3.
    AutomaticBackupChecker& automaticBackupCheckerProvider();

    // Bank statement imports: what they keep beside the ledger (use it inside a
    // ledger job), and the service the screen and the CLI import through.
    ImportStore& importStoreProvider();
    StatementImportService& statementImportServiceProvider();

    // The start-up job, run once per run by whoever starts the program; its
    // stages are laid out by startupJob (application/startup).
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
    Lazy<LedgerSteps> steps_;
    Lazy<AddTransactionUseCase> addTransaction_;
    Lazy<DeleteTransactionUseCase> deleteTransaction_;
    Lazy<AddRecurringChargeUseCase> addRecurringCharge_;
    Lazy<ApplyRecurringChargeUseCase> applyRecurringCharge_;
    Lazy<RemoveRecurringChargeUseCase> removeRecurringCharge_;
    Lazy<AddDebtUseCase> addDebt_;
    Lazy<PayDebtUseCase> payDebt_;
    Lazy<CollectDebtUseCase> collectDebt_;
    Lazy<ToggleDebtStatusUseCase> toggleDebtStatus_;
    Lazy<UpdateDebtUseCase> updateDebt_;
    Lazy<AddAccountUseCase> addAccount_;
    Lazy<UpdateAccountUseCase> updateAccount_;
    Lazy<RemoveAccountUseCase> removeAccount_;
    Lazy<AddCardUseCase> addCard_;
    Lazy<UpdateCardUseCase> updateCard_;
    Lazy<RemoveCardUseCase> removeCard_;
    Lazy<AddCategoryUseCase> addCategory_;
    Lazy<UpdateCategoryUseCase> updateCategory_;
    Lazy<RemoveCategoryUseCase> removeCategory_;
    Lazy<MonthlyInitUseCase> monthlyInit_;
    Lazy<MonthlyInitScheduler> monthlyInitScheduler_;
    Lazy<RefreshCardBillingCycleUseCase> refreshCardBillingCycle_;
    Lazy<CardBillingCycleScheduler> cardBillingCycleScheduler_;
    Lazy<DerivedValue<MonthlySummary>> monthlySummary_;
    Lazy<DerivedValue<std::vector<MonthlySummary>>> monthlyExpenseTrend_;
    Lazy<DerivedValue<BudgetStatus>> budgetStatus_;
    Lazy<BackupDataSource> backupDataSource_;
    Lazy<LedgerReplacement> ledgerReplacement_;
    Lazy<CloudBackup> cloudBackup_;
    Lazy<AutomaticBackupChecker> automaticBackupChecker_;
    Lazy<ImportStore> importStore_;
    Lazy<StatementImportService> statementImport_;
    Lazy<AppBootstrap> bootstrap_;
    Lazy<SessionFallbackSecretStore> secretStore_;
    Lazy<SecureApiKeyStore> secureApiKeyStore_;
    Lazy<BackupPasswordStore> backupPasswordStore_;
    Lazy<OAuthTokenStore> oauthTokenStore_;
    Lazy<LedgerWorker> worker_;
};

}  // namespace lumarest
