/*
 * Creates files and directories with owner-only modes and replaces files by rename. Both
 * replacement paths follow one order: write a temporary file, sync it, rename it over the target,
 * then sync the directory. TemporaryFile and PrivateTempFile own the temporary's name and unlink
 * it on destruction, until a successful rename clears the name. System-call failures up to the
 * rename become a runtime_error whose Spanish text comes from spanishReason.
 */
#include "platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lumarest {
namespace {

std::string spanishReason(int error) {
    switch (error) {
        case ENOENT: return "la carpeta no existe";
        case EACCES:
        case EPERM: return "sin permiso";
        case ENOSPC:
        case EDQUOT: return "no queda espacio en el disco";
        case EROFS: return "el disco es de solo lectura";
        case EISDIR: return "es una carpeta";
        default: return std::string("error del sistema (") + std::strerror(error) + ")";
    }
}

std::runtime_error writeError(const std::filesystem::path& file, int error) {
    return std::runtime_error("No se pudo escribir " + file.string() + ": " + spanishReason(error));
}

// Closes the descriptor and removes the temporary unless released.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    int close() {
        // fd_ is cleared even when close fails, so the destructor cannot close a descriptor number
        // that may since belong to another file.
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    void release() { path_.clear(); }

private:
    std::filesystem::path path_;
    int fd_;
};

// A rename survives a crash only once its directory is synced.
void syncDirectory(const std::filesystem::path& directory) {
    // Best effort: the rename has already happened, so a failure here is not reported.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void createPrivateDirectories(const std::filesystem::path& dir, std::error_code& error) {
    error.clear();
    if (dir.empty() || std::filesystem::is_directory(dir, error)) return;
    // The root is its own parent, so the comparison ends the recursion there. With only /a
    // present, /a/b/c makes /a/b first, then /a/b/c.
    if (dir.has_parent_path() && dir.parent_path() != dir) {
        createPrivateDirectories(dir.parent_path(), error);
        if (error) return;
    }
    // Another process may make the directory after the check above, so EEXIST is not reported.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) error = std::error_code(errno, std::generic_category());
}

void createPrivateFileIfMissing(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // EEXIST: the file is there (perhaps made a moment ago by another process). Any
    // other error is left to the caller's open of the file, which reports it.
    if (fd >= 0) ::close(fd);
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    writeFileAtomically(file, [&](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); });
}

void writeFileAtomically(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write) {
    const auto directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The temporary sits beside the target because rename cannot cross filesystems. For "datos.db"
    // the pattern is ".datos.db.XXXXXX", whose X's mkostemp overwrites in place with the name it
    // chose.
    std::string pattern = (directory / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) throw writeError(file, errno);
    TemporaryFile temporary(pattern, fd);
    struct stat existing {};
    // The mask 07777 keeps the permission bits and drops the file type; with no existing file the
    // mode stays 0600.
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        throw writeError(file, errno);
    {
        std::ofstream out(temporary.path(), std::ios::binary | std::ios::in | std::ios::out);
        // Clears a leftover such as the ENOENT from stat on a new file, which a failed write that
        // sets no errno would otherwise report.
        errno = 0;
        if (out) write(out);
        if (!out.flush()) throw writeError(file, errno != 0 ? errno : EIO);
    }
    // Syncing must precede the rename, or a crash could leave the new name on incomplete content.
    // This descriptor refers to the same file the stream wrote.
    if (::fsync(temporary.fd()) != 0) throw writeError(file, errno);
    if (temporary.close() != 0) throw writeError(file, errno);
    if (::rename(temporary.path().c_str(), file.c_str()) != 0) throw writeError(file, errno);
    temporary.release();
    syncDirectory(directory);
}

PrivateTempFile::PrivateTempFile(const std::filesystem::path& directory, std::string_view stem) {
    std::string pattern = (directory / ("." + std::string(stem) + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) throw writeError(directory / stem, errno);
    ::close(fd);
    path_ = pattern;
}

PrivateTempFile::~PrivateTempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

void PrivateTempFile::moveTo(const std::filesystem::path& file) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw writeError(file, error);
    }
    ::close(fd);
    if (::rename(path_.c_str(), file.c_str()) != 0) throw writeError(file, errno);
    // Cleared only after a successful rename; on failure the destructor still removes the
    // temporary.
    path_.clear();
    syncDirectory(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
}

}  // namespace lumarest
