/*
 * Decides whether a scheduled backup is due and, if so, makes it. The checks run from cheap to
 * costly: stored schedule, remembered password, time since the last backup, and only then the
 * storage service and the upload. The first check that fails names the result. Ledger reads and
 * writes go through the worker, and the moment of the last backup is written only after
 * createBackup returns.
 */
#include "application/backup/automatic_backup_checker.h"

#include <optional>

#include "application/backup/backup_config_keys.h"
#include "application/backup/backup_service.h"
#include "application/ledger/ledger_worker.h"
#include "application/secrets/backup_password_store.h"
#include "domain/backup/backup_settings.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/time/iso_time.h"

namespace lumarest {

AutomaticBackupChecker::AutomaticBackupChecker(LedgerWorker& worker, ConfigRepository& config,
                                               BackupPasswordStore& passwords,
                                               std::function<std::shared_ptr<BackupService>()> currentService,
                                               const Clock& clock)
    : worker_(worker), config_(config), passwords_(passwords), currentService_(std::move(currentService)), clock_(clock) {}

AutomaticBackupChecker::Result AutomaticBackupChecker::ensureRun() {
    struct Stored {
        std::optional<std::string> frequency, remember, lastBackupAt;
    };
    // All three settings come from one worker task. Waiting on get() keeps the captured references
    // valid while it runs.
    const auto stored = worker_.submitRead([&] {
        return Stored{config_.get(backup_keys::kFrequency), config_.get(backup_keys::kRememberPassword),
                      config_.get(backup_keys::kLastBackupAt)};
    }).get();

    const auto interval = intervalOf(backupFrequencyNamed(stored.frequency.value_or("")));
    if (!interval) return Result::notScheduled;
    // An absent setting also differs from "true", so remembering must have been switched on
    // explicitly.
    if (stored.remember != "true") return Result::passwordNotRemembered;
    const auto password = passwords_.get();
    if (!password || password->empty()) return Result::passwordNotRemembered;

    const auto now = clock_.now();
    // A missing or unreadable moment skips this check, so the backup counts as due. With an
    // interval of 24 hours, a backup 23 hours old gives notDue; a stored moment in the future
    // gives a negative elapsed time and also notDue.
    if (const auto last = stored.lastBackupAt ? parseIsoMillis(*stored.lastBackupAt) : std::nullopt) {
        const auto elapsed = now.time_since_epoch() - std::chrono::milliseconds(*last);
        if (elapsed < *interval) return Result::notDue;
    }

    try {
        // Making the service reads the cloud configuration: a damaged one is a failed attempt too.
        const auto service = currentService_();
        if (!service) return Result::noService;
        service->createBackup(*password);
        // `now` was read before the upload, so the next interval counts from this check and not
        // from the end of a slow transfer.
        const std::string checkedAt = formatUtcIso(std::chrono::time_point_cast<std::chrono::microseconds>(now));
        worker_.run([&] { config_.set(backup_keys::kLastBackupAt, checkedAt); });
    } catch (const std::exception&) {
        return Result::failed;
    }
    return Result::made;
}

std::string describe(AutomaticBackupChecker::Result result) {
    using Result = AutomaticBackupChecker::Result;
    switch (result) {
        case Result::notScheduled: return "sin backup automático programado";
        case Result::passwordNotRemembered: return "sin contraseña recordada";
        case Result::notDue: return "el próximo backup aún no toca";
        case Result::noService: return "sin proveedor de nube";
        case Result::made: return "backup automático creado";
        case Result::failed: return "no se pudo crear el backup automático; se intentará en el próximo inicio";
    }
    return {};
}

}  // namespace lumarest
