#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace lumarest {

// Files that hold the user's finances are for the user's eyes only: what the
// program creates is 0600 (files) or 0700 (directories). What already exists
// keeps its mode, so a user's own choice is never undone.

// Creates `dir` and any missing parents, each new one 0700; `error` is set
// when one cannot be created (as std::filesystem::create_directories does).
void createPrivateDirectories(const std::filesystem::path& dir, std::error_code& error);

// Creates `file` empty with mode 0600 unless it exists. SQLite opens an empty
// file as a new database and gives its -wal and -shm files the same mode.
void createPrivateFileIfMissing(const std::filesystem::path& file);

// A file for the program's own passing use (a download, a copy being made):
// created empty, 0600, under a name of its own in `directory`, and removed
// when this goes unless moved into place first. Throws std::runtime_error
// with a Spanish message when it cannot be created.
class PrivateTempFile {
public:
    PrivateTempFile(const std::filesystem::path& directory, std::string_view stem);
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Syncs the file and renames it over `file` (then the directory): a crash
    // leaves the old `file` or this one. Afterwards nothing is removed.
    void moveTo(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

// Replaces `file` with `content` all at once: written to a 0600 temporary file
// in the same directory, synced, renamed over `file`, and the directory synced.
// A file replaced keeps its mode.
// A crash leaves either the old file or the new one, never part of either.
// Throws std::runtime_error with a Spanish message on failure; no temporary is left.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);
// The same for content that `write` puts into the (seekable) stream as it is
// made; an exception from `write` leaves the old file and no temporary.
void writeFileAtomically(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write);

}  // namespace lumarest
