#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/backup/backup_storage_repository.h"
#include "domain/failures/backup_storage_exception.h"

namespace lumarest::testing {

// A cloud folder kept in memory for the screens' tests, shared by the
// devices of a test: files by name in upload order (a new file on every
// upload, as the Drive folder does), with the moment of each upload. A test
// can make every operation fail until it says otherwise, answer the browser
// sign-in, and hold the downloads of some files until it releases them, to
// see a run still going.
class TestCloudFolder : public BackupStorageRepository {
public:
    std::vector<BackupFileInfo> list() override {
        std::lock_guard lock(mutex_);
        throwIfFailing();
        std::vector<BackupFileInfo> infos;
        for (const StoredFile& file : files_) infos.push_back(file.info);
        return infos;
    }
    void upload(const std::string& content, const std::string& filename) override {
        std::lock_guard lock(mutex_);
        throwIfFailing();
        const auto at = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        files_.push_back({{filename, at, static_cast<std::int64_t>(content.size())}, content});
        ++uploads_;
    }
    // The newest file of that name.
    std::string download(const std::string& filename) override {
        std::unique_lock lock(mutex_);
        ++downloadsStarted_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !heldPrefix_ || filename.rfind(*heldPrefix_, 0) != 0; });
        throwIfFailing();
        for (auto file = files_.rbegin(); file != files_.rend(); ++file)
            if (file->info.filename == filename) return file->content;
        throw BackupStorageException::fileNotFound(filename);
    }
    void remove(const std::string& filename) override {
        std::lock_guard lock(mutex_);
        throwIfFailing();
        for (auto file = files_.begin(); file != files_.end(); ++file)
            if (file->info.filename == filename) {
                files_.erase(file);
                return;
            }
        throw BackupStorageException::fileNotFound(filename);
    }
    bool isAuthenticated() override {
        std::lock_guard lock(mutex_);
        return authenticated_;
    }

    // The browser sign-in: fails as the other operations do, otherwise leaves tokens.
    void signIn() {
        std::lock_guard lock(mutex_);
        throwIfFailing();
        authenticated_ = true;
    }
    void setAuthenticated(bool authenticated) {
        std::lock_guard lock(mutex_);
        authenticated_ = authenticated;
    }
    // Every operation but isAuthenticated throws `failure` until cleared with nothing.
    void failWith(std::optional<BackupStorageException> failure) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(failure);
    }
    // Puts a file in as another device (or another program) would.
    void put(const std::string& filename, const std::string& content) { upload(content, filename); }
    std::vector<std::string> filenames() {
        std::vector<std::string> names;
        for (const BackupFileInfo& info : list()) names.push_back(info.filename);
        return names;
    }
    int uploads() {
        std::lock_guard lock(mutex_);
        return uploads_;
    }
    int downloadsStarted() {
        std::lock_guard lock(mutex_);
        return downloadsStarted_;
    }
    // Downloads of names starting with `prefix` wait until this is called with nothing.
    void holdDownloads(std::optional<std::string> prefix) {
        std::lock_guard lock(mutex_);
        heldPrefix_ = std::move(prefix);
        changed_.notify_all();
    }

private:
    struct StoredFile {
        BackupFileInfo info;
        std::string content;
    };
    void throwIfFailing() const {
        if (failure_) throw *failure_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<StoredFile> files_;
    std::optional<BackupStorageException> failure_;
    bool authenticated_ = true;
    std::optional<std::string> heldPrefix_;
    int uploads_ = 0;
    int downloadsStarted_ = 0;
};

}  // namespace lumarest::testing
