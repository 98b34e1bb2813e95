#pragma once

#include <memory>
#include <optional>
#include <string>

#include "application/backup/cloud_backup.h"
#include "application/ledger/ledger_operation.h"
#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "support/in_memory_backup_storage.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace lumarest::testing {

// One device: its own data directory and clock, and the cloud folder it
// shares with other devices (the in-memory one, or its own Drive storage
// over the fake Google), which Google Drive (the stored provider) selects.
class CloudDevice {
public:
    explicit CloudDevice(std::shared_ptr<BackupStorageRepository> cloud) : cloud_(std::move(cloud)) { open(); }

    AppContainer& container() { return *container_; }
    CloudBackup& cloudBackup() { return container_->cloudBackupProvider(); }
    FixedClock& clock() { return *clock_; }

    void set(const std::string& key, const std::string& value) {
        container_->ledgerWorkerProvider().run([&] { container_->configRepositoryProvider().set(key, value); });
    }
    std::optional<std::string> get(const std::string& key) {
        return container_->ledgerWorkerProvider().run([&] { return container_->configRepositoryProvider().get(key); });
    }
    // A change of the user's data: a new account.
    void addAccount(const std::string& name) {
        const Result<> added = runLedgerOperation(container_->ledgerWorkerProvider(), [&] {
            return container_->addAccountUseCaseProvider().call(
                {.name = name, .balance = Money::fromDouble(10), .color = "#2196f3", .ownerType = OwnerType::own},
                container_->idGeneratorProvider());
        });
        ASSERT_TRUE(added.isSuccess());
    }
    std::vector<std::string> accountNames() {
        return container_->ledgerWorkerProvider().run([&] {
            std::vector<std::string> names;
            for (const Account& account : container_->accountRepositoryProvider().getAll()) names.push_back(account.name);
            return names;
        });
    }
    void rememberPassword(const std::string& password) {
        set("backup_remember_password", "true");
        container_->backupPasswordStoreProvider().set(password);
    }
    const std::filesystem::path& directory() const { return dir_.path(); }
    // Closes the file and opens it again (secrets in memory are lost with it).
    void reopen() {
        container_.reset();
        open();
    }

private:
    void open() {
        container_ = std::make_unique<AppContainer>(AppContainer::Options{
            .dataDirectory = dir_.path(),
            .clock = clock_,
            .backupStorageFactory = [cloud = cloud_](const BackupSettings& settings) {
                if (settings.provider != BackupProviderType::googleDrive) return CloudBackup::Storage{};
                return CloudBackup::Storage{cloud, nullptr};
            }});
    }

    std::shared_ptr<BackupStorageRepository> cloud_;
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(fixedNow());
    TempDir dir_;
    std::unique_ptr<AppContainer> container_;
};

}  // namespace lumarest::testing
