#include "data/cloud/drive_files_api.h"

#include "data/backup/backup_crypto.h"
#include "data/cloud/url_query.h"
#include "platform/bounded_json.h"

namespace lumarest {

namespace {

nlohmann::json readAnswer(const std::string& body) {
    try {
        return readBoundedJson<nlohmann::json>(body);
    } catch (const JsonBoundsExceeded&) {
        return nlohmann::json::value_t::discarded;
    }
}

std::optional<std::string> errorMessageOf(const std::string& body) {
    const auto json = readAnswer(body);
    if (!json.is_object()) return std::nullopt;
    const auto error = json.find("error");
    if (error == json.end() || !error->is_object()) return std::nullopt;
    const auto message = error->find("message");
    if (message == error->end() || !message->is_string()) return std::nullopt;
    return message->get<std::string>();
}

// A boundary that cannot occur in the content by chance (128 random bits).
std::string multipartBoundary() { return "lumarest-" + backup_crypto::sha256Hex(backup_crypto::randomBytes(16)).substr(0, 32); }

}  // namespace

DriveFilesApi::DriveFilesApi(HttpClient& http, std::string baseUrl, std::string accessToken, DriveLimits limits)
    : http_(http), baseUrl_(std::move(baseUrl)), accessToken_(std::move(accessToken)), limits_(limits) {}

nlohmann::json DriveFilesApi::list(const std::optional<std::string>& query, const std::string& fields,
                                   const std::optional<std::string>& orderBy) {
    QueryParameters parameters;
    if (query) parameters.emplace_back("q", *query);
    parameters.emplace_back("spaces", "appDataFolder");
    parameters.emplace_back("fields", fields);
    if (orderBy) parameters.emplace_back("orderBy", *orderBy);
    const auto response = send({"GET", baseUrl_ + "/drive/v3/files?" + encodeQuery(parameters), {}, {}}, limits_.metadata);
    auto json = readAnswer(response.body);
    if (!json.is_object()) throw DriveApiError(response.head.status, "La lista de archivos de Drive no es JSON.");
    return json;
}

void DriveFilesApi::create(const std::string& name, const std::string& content) {
    const auto boundary = multipartBoundary();
    const nlohmann::ordered_json metadata = {{"name", name}, {"parents", {"appDataFolder"}}};
    std::string body;
    body += "--" + boundary + "\r\n";
    body += "Content-Type: application/json; charset=UTF-8\r\n\r\n";
    body += metadata.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\r\n";
    body += "--" + boundary + "\r\n";
    body += "Content-Type: text/plain; charset=UTF-8\r\n";
    body += "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n";
    body += content + "\r\n";
    body += "--" + boundary + "--\r\n";
    send({"POST",
          baseUrl_ + "/upload/drive/v3/files?uploadType=multipart",
          {{"Content-Type", "multipart/related; boundary=" + boundary}},
          std::move(body)},
         limits_.metadata);
}

std::string DriveFilesApi::download(const std::string& fileId) {
    return send({"GET", baseUrl_ + "/drive/v3/files/" + percentEncode(fileId) + "?alt=media", {}, {}}, limits_.media).body;
}

void DriveFilesApi::remove(const std::string& fileId) {
    send({"DELETE", baseUrl_ + "/drive/v3/files/" + percentEncode(fileId), {}, {}}, limits_.metadata);
}

HttpResponse DriveFilesApi::send(HttpRequest request, const HttpLimits& limits) {
    request.headers.emplace_back("Authorization", "Bearer " + accessToken_);
    auto response = fetch(http_, request, limits);
    const int status = response.head.status;
    if (status < 200 || status > 299) throw DriveApiError(status, errorMessageOf(response.body));
    return response;
}

std::string driveNameEquals(const std::string& name) {
    std::string quoted;
    for (const char c : name) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "name = '" + quoted + "'";
}

}  // namespace lumarest
