#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http_client.h"

namespace lumarest {

// What Drive's answers may take. No overall time limit (a large backup may
// take long on a slow line), but a stall of 30 s, nothing sent or received,
// ends a request (the HttpLimits defaults).
struct DriveLimits {
    static constexpr std::uint64_t kMaxFileBytes = 1ULL << 30;

    // JSON metadata and error bodies: at most 4 MiB.
    HttpLimits metadata;
    // A file's bytes.
    HttpLimits media = withMaxBody(kMaxFileBytes);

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
// an answer other than 2xx, HttpError when the transfer fails, and
// DriveApiError with status 200 for a success whose body is not the JSON
// object Drive documents.
class DriveFilesApi {
public:
    // `baseUrl` is the root that holds /drive/v3 and /upload/drive/v3.
    DriveFilesApi(HttpClient& http, std::string baseUrl, std::string accessToken, DriveLimits limits);

    // files.list in appDataFolder: the first page only. `query` is a Drive
    // query (`q`), absent for every file; `fields` selects the answer's members.
    // `orderBy` as Drive takes it ("createdTime desc"); without it the order is Drive's own.
    nlohmann::json list(const std::optional<std::string>& query, const std::string& fields,
                        const std::optional<std::string>& orderBy = std::nullopt);
    // files.create as a multipart upload: a new file, never a replacement.
    void create(const std::string& name, const std::string& content);
    // files.get with alt=media: the file's bytes.
    std::string download(const std::string& fileId);
    // files.delete.
    void remove(const std::string& fileId);

private:
    HttpResponse send(HttpRequest request, const HttpLimits& limits);

    HttpClient& http_;
    std::string baseUrl_;
    std::string accessToken_;
    DriveLimits limits_;
};

// The Drive query condition `name = '<name>'`, with every ' and \ of the
// name escaped by a backslash.
std::string driveNameEquals(const std::string& name);

}  // namespace lumarest
