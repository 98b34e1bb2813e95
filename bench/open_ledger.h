#pragma once

#include <memory>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "ledger_generator.h"
#include "support/temp_dir.h"

namespace lumarest::bench {

// The generated ledger in a fresh directory, opened with today on its last
// day; its cloud storage, when given, is what the backup settings select.
class OpenLedger {
public:
    explicit OpenLedger(CloudBackup::StorageFactory storage = {}) {
        copyLedger(cachedLedgerFile(), dir_.path());
        container_ = std::make_unique<AppContainer>(AppContainer::Options{
            .dataDirectory = dir_.path(), .clock = clock_, .backupStorageFactory = std::move(storage)});
        worker().run([] {});  // open and migrate outside the measurement
    }
    AppContainer& container() { return *container_; }
    LedgerWorker& worker() { return container_->ledgerWorkerProvider(); }
    const std::filesystem::path& directory() const { return dir_.path(); }
    std::shared_ptr<const Clock> clock() const { return clock_; }

private:
    static std::shared_ptr<const Clock> lastDayClock() {
        const DateOnly day = LedgerShape{}.lastDay;
        const auto midnight = std::chrono::sys_days(std::chrono::year(day.year()) / day.month() / day.day());
        return std::make_shared<FixedClock>(Instant(midnight + std::chrono::hours(9)), day);
    }

    testing::TempDir dir_;
    std::shared_ptr<const Clock> clock_ = lastDayClock();
    std::unique_ptr<AppContainer> container_;
};

}  // namespace lumarest::bench
