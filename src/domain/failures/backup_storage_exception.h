#pragma once

#include <stdexcept>
#include <string>

namespace lumarest {

// The failure of every cloud operation: sign-in, token requests and the
// storage's file operations. what() is the Spanish message the user sees;
// describe() is the text form for logs.
class BackupStorageException : public std::runtime_error {
public:
    enum class Case { authenticationRequired, authenticationExpired, quotaExceeded, fileNotFound, networkError, unknown };

    static BackupStorageException authenticationRequired() { return BackupStorageException(Case::authenticationRequired, {}); }
    static BackupStorageException authenticationExpired() { return BackupStorageException(Case::authenticationExpired, {}); }
    static BackupStorageException quotaExceeded() { return BackupStorageException(Case::quotaExceeded, {}); }
    static BackupStorageException fileNotFound(std::string filename) {
        return BackupStorageException(Case::fileNotFound, std::move(filename));
    }
    static BackupStorageException networkError() { return BackupStorageException(Case::networkError, {}); }
    // `raw` is the service's error text or an answer body: never shown, only logged.
    static BackupStorageException unknown(std::string raw) { return BackupStorageException(Case::unknown, std::move(raw)); }

    Case kind() const { return case_; }
    // The file name of fileNotFound, the raw text of unknown; empty otherwise.
    const std::string& data() const { return data_; }
    // "BackupStorageException.fileNotFound(filename: x)", "….networkError()".
    std::string describe() const;

    bool operator==(const BackupStorageException& other) const {
        return case_ == other.case_ && data_ == other.data_;
    }

private:
    BackupStorageException(Case kind, std::string data);
    static std::string messageFor(Case kind, const std::string& data);

    Case case_;
    std::string data_;
};

}  // namespace lumarest
