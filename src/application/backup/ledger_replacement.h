#pragma once

#include <filesystem>
#include <functional>

namespace lumarest {

class LedgerWorker;
class AppDatabase;
class ConfigRepository;
class BackupPasswordStore;

// Every replacement of the whole ledger (a restore, a sync pull, a conflict
// settled for the cloud's data, an undo) goes through here, so that none is
// without a way back:
// - a copy of the ledger being replaced is kept beside it, in
//   "corvalune-previous.sqlite" (0600; only the latest), made inside the
//   replacing job before it writes and kept only once the replacement
//   committed; undo() puts it back;
// - a remembered backup password is forgotten when the settings brought in
//   no longer ask to remember it (backup_remember_password was "true" and is
//   not any more), so the keyring agrees with the screen.
// Blocks on the ledger worker: call it off the UI thread.
class LedgerReplacement {
public:
    static constexpr const char* kCopyFileName = "corvalune-previous.sqlite";

    // What the replacing job calls: `before` ahead of its first write, `after`
    // once every row is written, still inside its transaction.
    struct Steps {
        std::function<void()> before;
        std::function<void()> after;
    };

    LedgerReplacement(LedgerWorker& worker, AppDatabase& db, ConfigRepository& config, BackupPasswordStore& passwords);

    // Runs `replaceLedger`, which replaces the whole ledger in one job calling
    // the steps it is given; `afterWritten` runs as their `after`. A failure
    // leaves the ledger, and the copy kept before, as they were.
    void replace(const std::function<void(const Steps&)>& replaceLedger,
                 const std::function<void()>& afterWritten = {});

    // Puts the kept copy back (the nine tables, in one transaction, so every
    // list redraws) and keeps what it replaced as the new copy: a second undo
    // goes back. Throws std::runtime_error in Spanish when there is no copy.
    void undo();
    bool hasCopy() const;
    std::filesystem::path copyFile() const;

private:
    bool remembersPassword();
    void forgetPasswordIfNoLongerRemembered(bool rememberedBefore);

    LedgerWorker& worker_;
    AppDatabase& db_;
    ConfigRepository& config_;
    BackupPasswordStore& passwords_;
};

}  // namespace lumarest
