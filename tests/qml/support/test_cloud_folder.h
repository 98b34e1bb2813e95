#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "support/in_memory_backup_storage.h"

namespace lumarest::testing {

// The cloud folder of the screens' tests, shared by the devices of a test:
// the in-memory folder, plus a browser sign-in that succeeds unless the
// folder is failing, and reads (a file's description or content) that a test
// can hold until it releases them, to see a run still going.
class TestCloudFolder : public InMemoryBackupStorage {
public:
    bool isAuthenticated() override {
        std::lock_guard lock(mutex_);
        return authenticated_;
    }

    // The browser sign-in: fails as the other operations do, otherwise leaves tokens.
    void signIn() {
        auto lock = enter();
        authenticated_ = true;
    }
    void setAuthenticated(bool authenticated) {
        std::lock_guard lock(mutex_);
        authenticated_ = authenticated;
    }
    int readsStarted() {
        std::lock_guard lock(mutex_);
        return readsStarted_;
    }
    // Reads of names starting with `prefix` wait until this is called with nothing.
    void holdReads(std::optional<std::string> prefix) {
        std::lock_guard lock(mutex_);
        heldPrefix_ = std::move(prefix);
        changed_.notify_all();
    }

protected:
    // A held read ends at the folder's deadline (finishBy), as a cut request would.
    void beforeReading(const std::string& filename, std::unique_lock<std::mutex>& lock) override {
        ++readsStarted_;
        changed_.notify_all();
        const auto released = [&] { return !heldPrefix_ || filename.rfind(*heldPrefix_, 0) != 0; };
        if (!deadline_) changed_.wait(lock, released);
        else if (!changed_.wait_until(lock, *deadline_, released)) throw BackupStorageException::networkError();
    }

private:
    std::condition_variable changed_;
    bool authenticated_ = true;
    std::optional<std::string> heldPrefix_;
    int readsStarted_ = 0;
};

}  // namespace lumarest::testing
