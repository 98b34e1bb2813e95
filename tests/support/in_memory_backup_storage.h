#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/backup/backup_storage_repository.h"
#include "domain/failures/backup_storage_exception.h"

namespace lumarest::testing {

// A cloud folder in this process's memory, for the rules above the storage
// (services, schedules, screens). Several devices may share one; like
// Drive, uploads never replace, and a lookup by name takes the newest file.
// `failNext` makes the next operation throw, to see what a caller does then.
class InMemoryBackupStorage final : public BackupStorageRepository {
public:
    struct File {
        std::string name;
        std::string content;
    };

    std::vector<BackupFileInfo> list() override {
        auto lock = enter();
        std::vector<BackupFileInfo> out;
        for (const auto& file : files_)
            out.push_back({file.name, std::chrono::sys_time<std::chrono::milliseconds>{},
                           static_cast<std::int64_t>(file.content.size())});
        return out;
    }
    void upload(const std::string& content, const std::string& filename) override {
        auto lock = enter();
        files_.push_back({filename, content});
    }
    std::string download(const std::string& filename) override {
        auto lock = enter();
        return newest(filename).content;
    }
    void remove(const std::string& filename) override {
        auto lock = enter();
        const File& file = newest(filename);
        files_.erase(files_.begin() + (&file - files_.data()));
    }
    bool isAuthenticated() override { return true; }

    void failNext(BackupStorageException failure) {
        std::lock_guard lock(mutex_);
        nextFailure_ = std::move(failure);
    }
    std::vector<File> files() const {
        std::lock_guard lock(mutex_);
        return files_;
    }
    // Replaces the newest file of that name in place (another device's doing, or damage).
    void overwrite(const std::string& filename, const std::string& content) {
        std::lock_guard lock(mutex_);
        const_cast<File&>(newest(filename)).content = content;
    }

private:
    std::unique_lock<std::mutex> enter() {
        std::unique_lock lock(mutex_);
        if (nextFailure_) {
            auto failure = std::move(*nextFailure_);
            nextFailure_.reset();
            throw failure;
        }
        return lock;
    }
    const File& newest(const std::string& filename) const {
        for (auto it = files_.rbegin(); it != files_.rend(); ++it)
            if (it->name == filename) return *it;
        throw BackupStorageException::fileNotFound(filename);
    }

    mutable std::mutex mutex_;
    std::vector<File> files_;
    std::optional<BackupStorageException> nextFailure_;
};

}  // namespace lumarest::testing
