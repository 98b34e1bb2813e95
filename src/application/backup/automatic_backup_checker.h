#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumarest {

class LedgerWorker;
class ConfigRepository;
class BackupPasswordStore;
class BackupService;
class Clock;

// Start-up's automatic backup: one backup with the remembered password when
// the schedule says one is due. A failed backup is swallowed (the next start
// tries again, since the moment of the last one is not advanced); failures
// of the database or the secure store before it reach the caller.
class AutomaticBackupChecker {
public:
    enum class Result { notScheduled, passwordNotRemembered, notDue, noService, made, failed };

    // `currentService` yields the backup service of the stored settings, or nothing.
    AutomaticBackupChecker(LedgerWorker& worker, ConfigRepository& config, BackupPasswordStore& passwords,
                           std::function<std::shared_ptr<BackupService>()> currentService, const Clock& clock);

    Result ensureRun();

private:
    LedgerWorker& worker_;
    ConfigRepository& config_;
    BackupPasswordStore& passwords_;
    std::function<std::shared_ptr<BackupService>()> currentService_;
    const Clock& clock_;
};

// "backup automático creado", "sin backup automático programado", … for the start-up report.
std::string describe(AutomaticBackupChecker::Result result);

}  // namespace lumarest
