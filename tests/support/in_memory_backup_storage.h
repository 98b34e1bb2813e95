/*
 * Keeps backup files in a vector, in the order they arrived, and serves the storage calls from it,
 * with failures a test can switch on. The operations that list, transfer, describe or delete files
 * start in enter(), which takes the one mutex and throws whatever failure is due; they hold the
 * returned lock while they touch the files. Uploads and put() both append through store(), and
 * lookups by name scan back from the end. The methods that set failures or inspect the folder lock
 * the mutex directly, so they still work while operations fail.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "domain/backup/backup_storage_repository.h"
#include "domain/failures/backup_storage_exception.h"

namespace lumarest::testing {

// A cloud folder in this process's memory, for the rules above the storage
// (services, schedules, screens). Several devices may share one; like
// Drive, uploads never replace, and a lookup by name takes the newest file.
// `failNext` makes the next operation throw, `failWith` every one until
// cleared, to see what a caller does then.
class InMemoryBackupStorage : public BackupStorageRepository {
public:
    struct File {
        std::string name;
        std::string content;
        FileProperties properties;
        std::string handle;
        std::chrono::sys_time<std::chrono::milliseconds> createdAt;
    };

    std::vector<BackupFileInfo> list() override {
        auto lock = enter();
        std::vector<BackupFileInfo> out;
        for (const auto& file : files_)
            out.push_back({file.name, file.createdAt, static_cast<std::int64_t>(file.content.size())});
        return out;
    }
    // Each transfer reports its bytes once, all of them, as it ends.
    void upload(const std::filesystem::path& source, const std::string& filename,
                const FileProperties& properties, const TransferProgress& sent) override {
        std::ifstream in(source, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        const std::uint64_t size = content.str().size();
        {
            // A failure thrown here leaves the folder and the upload count unchanged, and no
            // progress is reported.
            auto lock = enter();
            store(filename, content.str(), properties);
            ++uploads_;
        }
        // Called once the lock is released: the mutex is not recursive, so a callback that used
        // this storage under the lock would deadlock.
        if (sent) sent(size, size);
    }
    void download(const std::string& filename, const std::filesystem::path& destination,
                  const TransferProgress& received) override {
        std::uint64_t size = 0;
        {
            auto lock = enter();
            beforeReading(filename, lock);
            // Looked up only after beforeReading returns, since a subclass may release the lock
            // while it waits and the folder may change meanwhile. A missing name throws before the
            // destination is opened, so a file already there is not truncated.
            const std::string& content = newestFile(filename).content;
            size = content.size();
            std::ofstream(destination, std::ios::binary | std::ios::trunc) << content;
        }
        if (received) received(size, size);
    }
    std::optional<StoredFileHead> newest(const std::string& filename) override {
        auto lock = enter();
        beforeReading(filename, lock);
        const File* file = newestOrNull(filename);
        if (!file) return std::nullopt;
        return StoredFileHead{file->handle, static_cast<std::int64_t>(file->content.size()), file->properties};
    }
    // Finds the file by handle, not name, so a newer upload under the same name does not change
    // which content is read. The count is capped at the file's size: of 10 bytes, asking for 4
    // starts at offset 6, and asking for 50 returns all 10.
    std::string readTail(const StoredFileHead& head, std::int64_t bytes) override {
        auto lock = enter();
        for (const auto& file : files_)
            if (file.handle == head.handle)
                return file.content.substr(file.content.size() - std::min<std::size_t>(file.content.size(), bytes));
        throw BackupStorageException::fileNotFound("");
    }
    void removeOlderCopies(const std::string& filename) override {
        auto lock = enter();
        const File* kept = newestOrNull(filename);
        if (!kept) return;
        // Copied because erase_if shifts elements within the vector, after which `kept` could
        // point at another file.
        const std::string handle = kept->handle;
        std::erase_if(files_, [&](const File& file) { return file.name == filename && file.handle != handle; });
    }
    void remove(const std::string& filename) override {
        auto lock = enter();
        const File& file = newestFile(filename);
        // The reference points into the vector, so its distance from data() is the index to erase.
        // Only the newest copy goes; an older one of the same name then becomes the newest.
        files_.erase(files_.begin() + (&file - files_.data()));
    }
    bool isAuthenticated() override { return true; }
    void finishBy(Deadline deadline) override {
        std::lock_guard lock(mutex_);
        deadline_ = deadline;
    }

    void failNext(BackupStorageException failure) {
        std::lock_guard lock(mutex_);
        nextFailure_ = std::move(failure);
    }
    void failWith(std::optional<BackupStorageException> failure) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(failure);
    }
    int uploads() const {
        std::lock_guard lock(mutex_);
        return uploads_;
    }
    std::vector<File> files() const {
        std::lock_guard lock(mutex_);
        return files_;
    }
    // Puts a file in as another device (or another program) would: its content, no properties.
    void put(const std::string& filename, const std::string& content) {
        std::lock_guard lock(mutex_);
        store(filename, content, {});
    }
    std::vector<std::string> filenames() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const auto& file : files_) names.push_back(file.name);
        return names;
    }

protected:
    // Called, with the folder locked, as a read of `filename` (its
    // description or its content) begins: a subclass may wait there.
    virtual void beforeReading(const std::string& filename, std::unique_lock<std::mutex>& lock) {
        (void)filename;
        (void)lock;
    }
    // Checks the one-time failure first, then the standing one, then the deadline. With both
    // failures set, the first operation throws the one-time failure and later ones the standing
    // failure. A throw releases the lock as it unwinds.
    std::unique_lock<std::mutex> enter() {
        std::unique_lock lock(mutex_);
        if (nextFailure_) {
            auto failure = std::move(*nextFailure_);
            // Cleared before the throw, so exactly one operation sees it.
            nextFailure_.reset();
            throw failure;
        }
        if (failure_) throw *failure_;
        if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) throw BackupStorageException::networkError();
        return lock;
    }
    // Relies on store() appending, so the last match is the newest even when two files share a
    // millisecond. The pointer holds only while the lock is held and the vector is unchanged.
    const File* newestOrNull(const std::string& filename) const {
        for (auto it = files_.rbegin(); it != files_.rend(); ++it)
            if (it->name == filename) return &*it;
        return nullptr;
    }
    const File& newestFile(const std::string& filename) const {
        if (const File* file = newestOrNull(filename)) return *file;
        throw BackupStorageException::fileNotFound(filename);
    }

    // The caller must already hold the mutex. Handles count up from "file-1" and are not reused
    // after a removal.
    void store(const std::string& filename, std::string content, FileProperties properties) {
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        files_.push_back({filename, std::move(content), std::move(properties), "file-" + std::to_string(++counter_), now});
    }

    mutable std::mutex mutex_;
    std::vector<File> files_;
    std::optional<BackupStorageException> nextFailure_;
    std::optional<BackupStorageException> failure_;
    std::optional<Deadline> deadline_;
    int counter_ = 0;
    int uploads_ = 0;
};

}  // namespace lumarest::testing
