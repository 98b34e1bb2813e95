#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/backup/transfer_progress.h"
#include "platform/http_client.h"

namespace lumarest {

// What Drive's answers may take. No overall time limit (a large backup may
// take long on a slow line), but a stall of 30 s, nothing sent or received,
// ends a request (the HttpLimits defaults). Uploads go in chunks of
// `uploadChunkBytes`, a multiple of 256 KiB, so a large file is never held
// in memory whole.
struct DriveLimits {
    static constexpr std::uint64_t kMaxFileBytes = 1ULL << 30;
    static constexpr std::int64_t kUploadChunkUnit = 256 * 1024;

    // JSON metadata and error bodies: at most 4 MiB.
    HttpLimits metadata;
    // A file's bytes.
    HttpLimits media = withMaxBody(kMaxFileBytes);
    std::int64_t uploadChunkBytes = 32 * kUploadChunkUnit;

    static HttpLimits withMaxBody(std::uint64_t bytes) {
        HttpLimits limits;
        limits.maxBodyBytes = bytes;
        return limits;
    }
};

// An answer of the Drive API that is not a success: its HTTP status and the
// `error.message` of Google's error body, when it has one.
class DriveApiError : public std::runtime_error {
public:
    DriveApiError(int status, std::optional<std::string> message)
        : std::runtime_error(message.value_or(std::to_string(status))), status_(status), message_(std::move(message)) {}
    int status() const { return status_; }
    const std::optional<std::string>& message() const { return message_; }

private:
    int status_;
    std::optional<std::string> message_;
};

// The few Drive v3 file operations the backups need, in the
// application-data folder, with one access token. Throws DriveApiError for
// an answer other than the documented success, HttpError when the transfer
// fails, and DriveApiError with status 200 for a success whose body is not
// what Drive documents.
class DriveFilesApi {
public:
    // `baseUrl` is the root that holds /drive/v3 and /upload/drive/v3.
    DriveFilesApi(HttpClient& http, std::string baseUrl, std::string accessToken, DriveLimits limits);

    // files.list in appDataFolder, every page (nextPageToken), calling
    // `onFile` with each listed file until it returns false. `query` is a
    // Drive query (`q`), absent for every file; `fileFields` the members of
    // each file to return ("id,name"); `orderBy` as Drive takes it
    // ("createdTime desc"), absent for Drive's own order; `pageSize` at most 1000.
    void forEachFile(const std::optional<std::string>& query, const std::string& fileFields,
                     const std::optional<std::string>& orderBy, int pageSize,
                     const std::function<bool(const nlohmann::json& file)>& onFile);
    // files.create as a resumable upload of `source`, uploadChunkBytes at a
    // time: a new file, never a replacement. `progress` (may be empty) is
    // told the bytes Drive has confirmed, after each chunk.
    void create(const std::string& name, const std::map<std::string, std::string>& appProperties,
                const std::filesystem::path& source, const TransferProgress& progress);
    // files.get with alt=media: the file's bytes written to `destination`.
    // `received` (may be empty) follows them when the answer gives their length.
    void download(const std::string& fileId, const std::filesystem::path& destination,
                  const TransferProgress& received);
    // The bytes `first` to `last` (inclusive) of the file, by a Range request.
    std::string downloadRange(const std::string& fileId, std::int64_t first, std::int64_t last);
    // files.delete.
    void remove(const std::string& fileId);

private:
    HttpResponse send(HttpRequest request, const HttpLimits& limits);
    HttpRequest authorized(std::string method, std::string url, HttpHeaders headers = {}, std::string body = {}) const;
    std::string startUploadSession(const nlohmann::ordered_json& metadata, std::int64_t size);

    HttpClient& http_;
    std::string baseUrl_;
    std::string accessToken_;
    DriveLimits limits_;
};

// The Drive query condition `name = '<name>'`, with every ' and \ of the
// name escaped by a backslash.
std::string driveNameEquals(const std::string& name);

}  // namespace lumarest
