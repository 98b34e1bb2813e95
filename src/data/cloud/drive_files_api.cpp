/*
 * Lists, uploads, downloads and deletes files through Drive's v3 HTTP interface. Requests are
 * built by authorized, which adds the bearer token; the plain ones then go through send, which
 * turns a status outside 200 to 299 into a DriveApiError. Chunk uploads and both downloads judge
 * the status themselves, because a 308 is normal progress for the former and the latter handle the
 * body while it arrives. An upload first opens a session, then puts its bytes at the address the
 * session gave. No state is kept between calls beyond the client, the base URL, the token and the
 * limits.
 */
#include "data/cloud/drive_files_api.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>

#include "data/cloud/url_query.h"
#include "platform/bounded_json.h"

namespace lumarest {

namespace {

// Listings longer than this many pages are taken for a server that never ends
// them (ten million files at Drive's largest page).
constexpr int kMostListPages = 10000;
// What is kept of an error answer's body, for its message.
constexpr std::size_t kMostErrorBodyBytes = 64 * 1024;
// Chunk answers that acknowledge nothing new before the upload is given up.
constexpr int kMostUploadRetries = 3;

// A body beyond the JSON bounds becomes nlohmann's discarded value, which is not an object, so the
// callers' is_object() test covers that case too.
nlohmann::json readAnswer(const std::string& body) {
    try {
        return readBoundedJson<nlohmann::json>(body);
    } catch (const JsonBoundsExceeded&) {
        return nlohmann::json::value_t::discarded;
    }
}

// Looks for a text at error.message. A body of another shape, such as one whose "error" is itself
// a text, gives none, and DriveApiError then uses the status number as its text.
std::optional<std::string> errorMessageOf(const std::string& body) {
    const auto json = readAnswer(body);
    if (!json.is_object()) return std::nullopt;
    const auto error = json.find("error");
    if (error == json.end() || !error->is_object()) return std::nullopt;
    const auto message = error->find("message");
    if (message == error->end() || !message->is_string()) return std::nullopt;
    return message->get<std::string>();
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// "https://host:port" of a URL.
std::string originOf(const std::string& url) {
    // The search for the path starts after "://", whose own slashes would otherwise end the origin
    // at once. A URL without a path is returned whole.
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    return url.substr(0, url.find('/', scheme + 3));
}

// How many bytes a 308 answer says arrived: its `Range: bytes=0-N` header, none without it.
std::optional<std::int64_t> bytesReceived(const HttpResponseHead& head) {
    const auto range = head.header("range");
    // No header means that nothing has arrived, a valid count of 0; nullopt is kept for a header
    // that cannot be understood.
    if (!range) return 0;
    const std::string prefix = "bytes=0-";
    if (range->rfind(prefix, 0) != 0) return std::nullopt;
    std::int64_t last = 0;
    const char* begin = range->data() + prefix.size();
    const char* end = range->data() + range->size();
    const auto [stop, error] = std::from_chars(begin, end, last);
    // The rest of the header must be one number to its very end: "bytes=0-99x" is refused, not
    // read as 99.
    if (error != std::errc() || stop != end || last < 0) return std::nullopt;
    // The header names the index of the last byte, so the count is one more: bytes=0-262143 means
    // 262144 bytes.
    return last + 1;
}

// Collects an error answer's body, bounded, for its message.
void keepErrorBody(std::string& kept, std::string_view chunk) {
    // With 65000 bytes kept, 536 more fit. The min keeps the unsigned subtraction from wrapping,
    // and once the text is full further chunks add nothing.
    kept.append(chunk.substr(0, kMostErrorBodyBytes - std::min(kMostErrorBodyBytes, kept.size())));
}

}  // namespace

// The client is held by reference and must outlive this object.
DriveFilesApi::DriveFilesApi(HttpClient& http, std::string baseUrl, std::string accessToken, DriveLimits limits)
    : http_(http), baseUrl_(std::move(baseUrl)), accessToken_(std::move(accessToken)), limits_(limits) {}

// Asks for page after page, passing on the token of the previous answer, until an answer has no
// token or onFile returns false. Files are handed over as their page arrives, so onFile may
// already have seen some when a later page throws.
void DriveFilesApi::forEachFile(const std::optional<std::string>& query, const std::string& fileFields,
                                const std::optional<std::string>& orderBy, int pageSize,
                                const std::function<bool(const nlohmann::json& file)>& onFile) {
    std::optional<std::string> pageToken;
    std::set<std::string> tokensSeen;
    for (int page = 0; page < kMostListPages; ++page) {
        QueryParameters parameters;
        if (query) parameters.emplace_back("q", *query);
        parameters.emplace_back("spaces", "appDataFolder");
        // Without nextPageToken among the fields Drive leaves it out, and the listing would end at page one.
        parameters.emplace_back("fields", "nextPageToken,files(" + fileFields + ")");
        if (orderBy) parameters.emplace_back("orderBy", *orderBy);
        parameters.emplace_back("pageSize", std::to_string(pageSize));
        if (pageToken) parameters.emplace_back("pageToken", *pageToken);
        const auto response =
            send(authorized("GET", baseUrl_ + "/drive/v3/files?" + encodeQuery(parameters)), limits_.metadata);
        const auto json = readAnswer(response.body);
        if (!json.is_object()) throw DriveApiError(response.head.status, "La lista de archivos de Drive no es JSON.");
        // A page without a files array counts as empty and the listing goes on; entries that are
        // not objects are skipped.
        if (const auto files = json.find("files"); files != json.end() && files->is_array()) {
            for (const auto& file : *files)
                if (file.is_object() && !onFile(file)) return;
        }
        const auto next = json.find("nextPageToken");
        if (next == json.end() || !next->is_string()) return;
        pageToken = next->get<std::string>();
        // All tokens are remembered, not just the last, so a cycle such as A, B, A ends at the
        // second A and not after kMostListPages requests.
        if (!tokensSeen.insert(*pageToken).second)
            throw DriveApiError(response.head.status, "Drive repitió una página de la lista de archivos.");
    }
    throw DriveApiError(200, "La lista de archivos de Drive no termina.");
}

// Opens a session, then sends chunks from the offset Drive last confirmed until it answers 200 or
// 201 to the one that reaches the end. With chunks of 8 MiB, each received whole, a file of 20 MiB
// goes as bytes 0-8388607, 8388608-16777215 and 16777216-20971519.
void DriveFilesApi::create(const std::string& name, const std::map<std::string, std::string>& appProperties,
                           const std::filesystem::path& source, const TransferProgress& progress) {
    std::error_code error;
    // The size is declared to Drive once, so the source must not change during the upload: if it
    // shrinks, a read below fails, and bytes appended later are not sent.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(source, error));
    std::ifstream in(source, std::ios::binary);
    // Checked before the first request, so an unreadable source opens no session.
    if (error || !in) throw std::runtime_error("No se pudo leer el archivo a subir " + source.string());
    nlohmann::ordered_json metadata = {{"name", name}, {"parents", {"appDataFolder"}}};
    if (!appProperties.empty()) metadata["appProperties"] = appProperties;
    const std::string session = startUploadSession(metadata, size);

    const auto confirmed = [&](std::int64_t bytes) {
        if (progress) progress(static_cast<std::uint64_t>(bytes), static_cast<std::uint64_t>(size));
    };
    confirmed(0);
    std::int64_t sent = 0;
    int retries = 0;
    std::string chunk;
    for (;;) {
        const std::int64_t length = std::min(limits_.uploadChunkBytes, size - sent);
        chunk.resize(static_cast<std::size_t>(length));
        // Sought anew for each chunk, since Drive may have kept just part of the previous one and
        // the next then starts inside bytes already read.
        in.seekg(sent);
        in.read(chunk.data(), length);
        if (!in) throw std::runtime_error("No se pudo leer el archivo a subir " + source.string());
        // An empty file has no last byte to name; the usual form would come out as "bytes 0--1/0".
        const std::string range = size == 0 ? "bytes */0"
                                            : "bytes " + std::to_string(sent) + "-" + std::to_string(sent + length - 1) +
                                                  "/" + std::to_string(size);
        // Uses fetch and not send, which would throw on the 308 that answers an unfinished upload.
        const auto response = fetch(
            http_, authorized("PUT", session, {{"Content-Type", "text/plain"}, {"Content-Range", range}}, chunk),
            limits_.metadata);
        const int status = response.head.status;
        // A 200 or 201 before the last chunk is not taken for success: it falls through to the
        // throw below.
        if ((status == 200 || status == 201) && sent + length == size) {
            confirmed(size);
            return;
        }
        if (status != 308) throw DriveApiError(status, errorMessageOf(response.body));
        // Drive says how much it has; what it lacks is sent again from there.
        const auto received = bytesReceived(response.head);
        if (!received || *received > sent + length) throw DriveApiError(status, "Drive confirmó un rango imposible.");
        // Any new byte resets the count. If Drive confirms 4 MiB of a first chunk of 8 MiB,
        // retries stays 0 and the next chunk starts at 4194304; the fourth answer in a row without
        // new bytes gives up.
        retries = *received > sent ? 0 : retries + 1;
        // A 308 that confirms the whole file leaves nothing to send, so it ends here too. For an
        // empty file 0 received equals the size from the start, hence the size > 0 test, and the
        // retry count decides.
        if (retries > kMostUploadRetries || (size > 0 && *received == size))
            throw DriveApiError(status, "Drive no recibe el archivo.");
        sent = *received;
        confirmed(sent);
    }
}

// POST with the metadata; the answer's Location is where the bytes go.
std::string DriveFilesApi::startUploadSession(const nlohmann::ordered_json& metadata, std::int64_t size) {
    // The replace handler turns invalid UTF-8 in a name or property into U+FFFD, where dump would
    // otherwise throw.
    const auto response = send(authorized(
        "POST", baseUrl_ + "/upload/drive/v3/files?uploadType=resumable",
        {{"Content-Type", "application/json; charset=UTF-8"},
         {"X-Upload-Content-Type", "text/plain"},
         {"X-Upload-Content-Length", std::to_string(size)}},
        metadata.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
        limits_.metadata);
    // The slash added to the origin below makes host and port match whole: without it, port 8080
    // would pass for port 80.
    const auto location = response.head.header("location");
    // The bearer token goes with the bytes: only ever to Drive's own host.
    if (!location || location->rfind(originOf(baseUrl_) + "/", 0) != 0)
        throw DriveApiError(response.head.status, "Drive no dio dónde subir el archivo.");
    return *location;
}

void DriveFilesApi::download(const std::string& fileId, const std::filesystem::path& destination,
                             const TransferProgress& received) {
    // An existing destination is emptied before the request goes out, so a failure later leaves it
    // empty or partial; its presence does not tell that the download succeeded.
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("No se pudo escribir " + destination.string());
    int status = 0;
    std::string errorBody;
    std::optional<std::uint64_t> length;
    std::uint64_t written = 0;
    HttpStreamHandlers handlers;
    handlers.onHead = [&](const HttpResponseHead& head) {
        status = head.status;
        // The length is taken from a success alone, so that the size of an error body is not
        // reported as progress.
        if (isSuccess(status)) length = head.contentLength();
        if (length && received) received(0, *length);
        return true;
    };
    handlers.onBody = [&](std::string_view chunk) {
        // An error's body goes to errorBody and not into the destination file.
        if (!isSuccess(status)) {
            keepErrorBody(errorBody, chunk);
            return true;
        }
        if (!out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())))
            throw std::runtime_error("No se pudo escribir " + destination.string() + " (¿disco lleno?)");
        written += chunk.size();
        if (length && received) received(written, *length);
        return true;
    };
    http_.send(authorized("GET", baseUrl_ + "/drive/v3/files/" + percentEncode(fileId) + "?alt=media"),
               limits_.media, handlers);
    if (!isSuccess(status)) throw DriveApiError(status, errorMessageOf(errorBody));
    // The stream buffers its writes, so a full disk may show up only at this flush.
    if (!out.flush()) throw std::runtime_error("No se pudo escribir " + destination.string() + " (¿disco lleno?)");
}

std::string DriveFilesApi::downloadRange(const std::string& fileId, std::int64_t first, std::int64_t last) {
    // Both ends count: first 100 and last 199 want 100 bytes. The caller must pass a last that is
    // not below first.
    const auto wanted = static_cast<std::size_t>(last - first + 1);
    int status = 0;
    std::string body;
    HttpStreamHandlers handlers;
    handlers.onHead = [&](const HttpResponseHead& head) {
        status = head.status;
        // A whole file instead of the range would be hundreds of MB: not read at all.
        if (isSuccess(status) && status != 206) throw DriveApiError(status, "Drive no atendió el rango pedido.");
        return true;
    };
    handlers.onBody = [&](std::string_view chunk) {
        // The same string holds the range after a 206 and the error text after a failure; the
        // status decides which.
        if (status != 206) {
            keepErrorBody(body, chunk);
            return true;
        }
        if (body.size() + chunk.size() > wanted) throw DriveApiError(status, "Drive envió más que el rango pedido.");
        body.append(chunk);
        return true;
    };
    http_.send(authorized("GET", baseUrl_ + "/drive/v3/files/" + percentEncode(fileId) + "?alt=media",
                          {{"Range", "bytes=" + std::to_string(first) + "-" + std::to_string(last)}}),
               limits_.metadata, handlers);
    // Successes other than 206 were refused in onHead, so this reports failures. A 206 with fewer
    // bytes than wanted, as for a range past the file's end, is returned as it is.
    if (status != 206) throw DriveApiError(status, errorMessageOf(body));
    return body;
}

void DriveFilesApi::remove(const std::string& fileId) {
    send(authorized("DELETE", baseUrl_ + "/drive/v3/files/" + percentEncode(fileId)), limits_.metadata);
}

HttpRequest DriveFilesApi::authorized(std::string method, std::string url, HttpHeaders headers,
                                      std::string body) const {
    headers.emplace_back("Authorization", "Bearer " + accessToken_);
    return {std::move(method), std::move(url), std::move(headers), std::move(body)};
}

// For answers small enough to hold whole; the caller gets a response only when its status is a
// success.
HttpResponse DriveFilesApi::send(HttpRequest request, const HttpLimits& limits) {
    auto response = fetch(http_, request, limits);
    const int status = response.head.status;
    if (!isSuccess(status)) throw DriveApiError(status, errorMessageOf(response.body));
    return response;
}

std::string driveNameEquals(const std::string& name) {
    std::string quoted;
    for (const char c : name) {
        // Without the backslash a quote in the name would end the text early: it's becomes
        // 'it\'s'.
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "name = '" + quoted + "'";
}

}  // namespace lumarest
