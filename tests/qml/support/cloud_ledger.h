#pragma once

#include <time.h>

#include <future>
#include <memory>
#include <string>

#include "application/backup/cloud_backup.h"
#include "application/ledger/ledger_operation.h"
#include "application/secrets/backup_password_store.h"
#include "data/database/app_database.h"
#include "data/database/daos/table_dao.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "test_cloud_folder.h"
#include "view_model_ledger.h"

namespace lumarest::testing {

// Local time becomes UTC for this process, so that moments show as stored.
inline void useUtcAsLocalTime() {
    qputenv("TZ", "UTC");
    tzset();
}

// One device of a test: a ledger on a real file whose backup and sync go to
// `storage` while Google Drive is the chosen provider (OneDrive, as in the
// app, has none). Devices made over the same storage share the cloud folder.
class CloudLedger {
public:
    explicit CloudLedger(std::shared_ptr<TestCloudFolder> storage = std::make_shared<TestCloudFolder>())
        : CloudLedger(storage, folderStorage(storage)) {}
    // A device whose storage is made by `makeStorage` (the app's own, against a fake service).
    explicit CloudLedger(CloudBackup::StorageFactory makeStorage)
        : CloudLedger(std::make_shared<TestCloudFolder>(), std::move(makeStorage)) {}
    // The sections' threads may still hold jobs that use `cloud`.
    ~CloudLedger() {
        drain(ledger.context.backupWorker());
        drain(ledger.context.syncWorker());
    }

    std::optional<std::string> setting(const std::string& key) {
        return ledger.job([&] { return ledger.container->configRepositoryProvider().get(key); });
    }
    void setSetting(const std::string& key, const std::string& value) {
        ledger.job([&] { ledger.container->configRepositoryProvider().set(key, value); });
        cloud.invalidate();
    }
    BackupPasswordStore& passwords() { return ledger.container->backupPasswordStoreProvider(); }
    // A change to the ledger's data: a new account.
    void addAccount(const std::string& name) {
        const Result<> added = runLedgerOperation(ledger.container->ledgerWorkerProvider(), [&] {
            return ledger.container->addAccountUseCaseProvider().call(
                {.name = name, .balance = Money::fromDouble(10), .color = "#2196f3", .ownerType = OwnerType::own},
                ledger.newId);
        });
        QVERIFY(added.isSuccess());
    }
    // `count` transactions more, in one write: enough for a backup's text to
    // take many pieces, so its progress moves in steps.
    void addTransactions(int count) {
        ledger.job([&] {
            AppDatabase& db = ledger.container->appDatabaseProvider();
            TransactionScope transaction(db, TransactionMode::write);
            for (int i = 0; i < count; ++i)
                TableDao<TransactionsRow>(db).upsert({"tx-bulk-" + std::to_string(i), "expense", 100 + i,
                                                      "Compra nº " + std::to_string(i) + " en el mercado de abastos",
                                                      "food", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      std::nullopt, "2025-03-07", 1741350896 + i});
            transaction.commit();
        });
    }
    std::vector<std::string> accountNames() {
        return ledger.job([&] {
            std::vector<std::string> names;
            for (const Account& account : ledger.container->accountRepositoryProvider().getAll()) names.push_back(account.name);
            return names;
        });
    }

    static void drain(BackgroundWorker& worker) {
        std::promise<void> done;
        worker.post([&done] { done.set_value(); });
        done.get_future().wait();
    }

    // Google Drive chosen: `folder`, whose sign-in always succeeds unless it is failing.
    static CloudBackup::StorageFactory folderStorage(std::shared_ptr<TestCloudFolder> folder) {
        return [folder](const BackupSettings& settings) {
            if (settings.provider != BackupProviderType::googleDrive) return CloudBackup::Storage{};
            return CloudBackup::Storage{folder, [folder] { folder->signIn(); }};
        };
    }

    std::shared_ptr<TestCloudFolder> storage;
    ViewModelLedger ledger;
    CloudBackup cloud;

private:
    CloudLedger(std::shared_ptr<TestCloudFolder> folder, CloudBackup::StorageFactory makeStorage)
        : storage(std::move(folder)),
          cloud(ledger.container->ledgerWorkerProvider(), ledger.container->appDatabaseProvider(),
                ledger.container->configRepositoryProvider(), ledger.container->backupDataSourceProvider(),
                ledger.container->backupPasswordStoreProvider(), ledger.container->ledgerReplacementProvider(),
                std::move(makeStorage), ledger.container->clockProvider()) {
        ledger.context.setCloudBackup(&cloud);
    }
};

}  // namespace lumarest::testing
