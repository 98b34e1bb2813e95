#include "application/backup/ledger_replacement.h"

#include <stdexcept>

#include "application/backup/backup_config_keys.h"
#include "application/ledger/ledger_worker.h"
#include "application/secrets/backup_password_store.h"
#include "data/database/app_database.h"
#include "data/database/ledger_copy.h"
#include "domain/repositories/repositories.h"
#include "platform/private_files.h"

namespace lumarest {
namespace {

// A copy of the committed ledger, made by take() inside the replacing job and
// moved into place by keep(); dropped, leaving the earlier copy, otherwise.
class PendingCopy {
public:
    PendingCopy(const std::filesystem::path& ledgerFile, std::filesystem::path keptAs)
        : ledgerFile_(ledgerFile), keptAs_(std::move(keptAs)), file_(ledgerFile.parent_path(), keptAs_.filename().string()) {}
    void take() {
        copyCommittedLedger(ledgerFile_, file_.path());
        taken_ = true;
    }
    void keep() {
        if (taken_) file_.moveTo(keptAs_);
    }

private:
    std::filesystem::path ledgerFile_;
    std::filesystem::path keptAs_;
    PrivateTempFile file_;
    bool taken_ = false;
};

}  // namespace

LedgerReplacement::LedgerReplacement(LedgerWorker& worker, AppDatabase& db, ConfigRepository& config,
                                     BackupPasswordStore& passwords)
    : worker_(worker), db_(db), config_(config), passwords_(passwords) {}

std::filesystem::path LedgerReplacement::copyFile() const { return db_.file().parent_path() / kCopyFileName; }

bool LedgerReplacement::hasCopy() const {
    std::error_code error;
    return std::filesystem::is_regular_file(copyFile(), error);
}

void LedgerReplacement::replace(const std::function<void(const Steps&)>& replaceLedger,
                                const std::function<void()>& afterWritten) {
    const bool remembered = remembersPassword();
    PendingCopy copy(db_.file(), copyFile());
    replaceLedger(Steps{[&] { copy.take(); }, [&] {
                            if (afterWritten) afterWritten();
                        }});
    copy.keep();
    forgetPasswordIfNoLongerRemembered(remembered);
}

void LedgerReplacement::undo() {
    if (!hasCopy())
        throw std::runtime_error("No hay datos anteriores que recuperar: no se ha reemplazado el ledger desde este "
                                 "dispositivo (restauración o sincronización).");
    const bool remembered = remembersPassword();
    PendingCopy replaced(db_.file(), copyFile());
    // Attaching the copy needs a moment outside any transaction on the worker.
    worker_.submitSequence([&] { restoreTablesFromCopy(db_, copyFile(), [&] { replaced.take(); }); }).get();
    replaced.keep();
    forgetPasswordIfNoLongerRemembered(remembered);
}

bool LedgerReplacement::remembersPassword() {
    return worker_.submitRead([&] { return config_.get(backup_keys::kRememberPassword); }).get() == "true";
}

// Only a setting that was "true" can have a password behind it (unchecking
// the box forgets it): the keyring is not asked otherwise.
void LedgerReplacement::forgetPasswordIfNoLongerRemembered(bool rememberedBefore) {
    if (rememberedBefore && !remembersPassword()) passwords_.clear();
}

}  // namespace lumarest
