#pragma once

// FakeGoogleServer: Google's OAuth 2.0 authorisation and token endpoints and
// the part of Drive v3 the backups use, on one loopback HTTP server, speaking
// their documented wire formats. TestBrowser: a BrowserOpener that plays the
// user who consents in the browser.
//
//   FakeGoogleServer google;                   // listening once constructed
//   TestBrowser browser;
//   auto flow = std::make_shared<OAuthPkceFlow>(http, browser.opener());
//   GoogleDriveBackupStorage storage(google.config(), tokenStore, http, flow);
//   storage.signIn();                          // consent, redirect, code exchange
//   storage.upload(file, "a.encjson", {}, {}); // lands in google.files()
//
// Without a browser: google.issueTokens() gives tokens the fake accepts, to
// save in a token store. Failures: google.failWith(Endpoint::drive, 403),
// google.stall(Endpoint::token), google.refuseConsent(), google.heal().
// Every request is recorded (requests()). Several clients may share one fake:
// it holds one user's appDataFolder.
//
// Drive as documented: files.list answers in pages (100 files unless
// `pageSize` asks otherwise, at most 1000; setLargestPage() makes pages small)
// and gives `nextPageToken` only when `fields` asks for it; uploads are
// resumable (a session, then chunks of 256 KiB multiples acknowledged with
// 308); appProperties are kept and listed; a media download honours `Range`.
// mediaBytesServed() counts what downloads sent.

#include <algorithm>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/backup/backup_crypto.h"
#include "data/cloud/google_cloud_config.h"
#include "data/cloud/url_query.h"
#include "domain/time/iso_time.h"
#include "platform/browser_opener.h"
#include "support/fake_http_server.h"

namespace lumarest::testing {

class FakeGoogleServer {
public:
    enum class Endpoint { authorization, token, drive };

    struct IssuedTokens {
        std::string accessToken;
        std::string refreshToken;
    };

    // A file of the fake appDataFolder. Drive leaves out members it has no
    // value for: reportSize / reportCreatedTime false mimic that.
    struct StoredFile {
        std::string id;
        std::string name;
        std::string content;
        std::string createdTime;  // RFC 3339, UTC
        bool reportSize = true;
        bool reportCreatedTime = true;
        std::map<std::string, std::string> appProperties;
    };

    // `clientSecret` absent: the token endpoint takes requests without one
    // (and refuses one that is sent); present: it must match.
    explicit FakeGoogleServer(std::string clientId = "1234-fake.apps.googleusercontent.com",
                              std::optional<std::string> clientSecret = std::nullopt)
        : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {
        auto& server = http_.server();
        server.Get("/o/oauth2/v2/auth", [this](const httplib::Request& q, httplib::Response& r) { authorize(q, r); });
        server.Post("/token", [this](const httplib::Request& q, httplib::Response& r) { token(q, r); });
        server.Get("/drive/v3/files", [this](const httplib::Request& q, httplib::Response& r) { listFiles(q, r); });
        server.Post("/upload/drive/v3/files",
                    [this](const httplib::Request& q, httplib::Response& r) { startUpload(q, r); });
        server.Put("/upload/drive/v3/files", [this](const httplib::Request& q, httplib::Response& r) { uploadChunk(q, r); });
        server.Get(R"(/drive/v3/files/([^/]+))",
                   [this](const httplib::Request& q, httplib::Response& r) { getFile(q, r); });
        server.Delete(R"(/drive/v3/files/([^/]+))",
                      [this](const httplib::Request& q, httplib::Response& r) { deleteFile(q, r); });
        http_.start();
    }

    std::string baseUrl() const { return http_.baseUrl(); }
    std::string authorizationEndpoint() const { return baseUrl() + "/o/oauth2/v2/auth"; }
    std::string tokenEndpoint() const { return baseUrl() + "/token"; }
    const std::string& clientId() const { return clientId_; }

    // The application's configuration pointed at this fake.
    GoogleCloudConfig config() const {
        GoogleCloudConfig config;
        config.clientId = clientId_;
        config.clientSecret = clientSecret_.value_or("");
        config.authorizationEndpoint = authorizationEndpoint();
        config.tokenEndpoint = tokenEndpoint();
        config.driveBaseUrl = baseUrl();
        return config;
    }

    // --- switches ---
    void refuseConsent() { with([&] { refuseConsent_ = true; }); }
    // The `expires_in` of token answers; nothing leaves the member out.
    void setExpiresIn(std::optional<int> seconds) { with([&] { expiresIn_ = seconds; }); }
    // Every request to `endpoint` is answered `status` with Google's error body.
    void failWith(Endpoint endpoint, int status) { with([&] { failures_[endpoint] = status; }); }
    // Requests to `endpoint` get no answer until heal() or the fake's end.
    void stall(Endpoint endpoint) { with([&] { stalled_.insert(endpoint); }); }
    // The most files a page of files.list holds, whatever `pageSize` asks.
    void setLargestPage(int files) { with([&] { largestPage_ = files; }); }
    // Each listing starts with an empty page (Drive may answer one before the end).
    void answerAnEmptyPageFirst() { with([&] { emptyPageFirst_ = true; }); }
    void heal() {
        with([&] {
            failures_.clear();
            stalled_.clear();
            refuseConsent_ = false;
        });
        http_.release();
    }

    // --- the user's account ---
    // Tokens the fake accepts, as if a sign-in had happened before.
    IssuedTokens issueTokens() {
        std::lock_guard lock(mutex_);
        return {newAccessToken(), newRefreshToken()};
    }
    // Every access token issued so far stops working (as when they expire).
    void revokeAccessTokens() { with([&] { accessTokens_.clear(); }); }
    bool acceptsAccessToken(const std::string& token) const {
        std::lock_guard lock(mutex_);
        return accessTokens_.count(token) > 0;
    }
    // A file put in the folder by someone else (another device).
    StoredFile putFile(const std::string& name, const std::string& content, bool reportSize = true,
                       bool reportCreatedTime = true) {
        std::lock_guard lock(mutex_);
        return storeFile(name, content, reportSize, reportCreatedTime);
    }
    std::vector<StoredFile> files() const {
        std::lock_guard lock(mutex_);
        return files_;
    }
    std::size_t mediaBytesServed() const {
        std::lock_guard lock(mutex_);
        return mediaBytesServed_;
    }
    // The size of every upload chunk received, in order.
    std::vector<std::size_t> chunkSizes() const {
        std::lock_guard lock(mutex_);
        return chunkSizes_;
    }

    std::vector<ReceivedRequest> requests() const { return http_.requests(); }

private:
    using Json = nlohmann::ordered_json;

    template <class Change>
    void with(Change change) {
        std::lock_guard lock(mutex_);
        change();
    }

    static void answerJson(httplib::Response& response, int status, const Json& body) {
        response.status = status;
        response.set_content(body.dump(), "application/json; charset=UTF-8");
    }

    // Google APIs' error body: {"error": {"code", "message", "errors": [...], "status"}}.
    static void answerGoogleError(httplib::Response& response, int status, const std::string& message = {}) {
        static const std::map<int, std::pair<std::string, std::string>> kKinds = {
            {400, {"badRequest", "INVALID_ARGUMENT"}},     {401, {"authError", "UNAUTHENTICATED"}},
            {403, {"storageQuotaExceeded", "PERMISSION_DENIED"}}, {404, {"notFound", "NOT_FOUND"}},
            {500, {"internalError", "INTERNAL"}},          {507, {"insufficientStorage", "RESOURCE_EXHAUSTED"}}};
        const auto kind = kKinds.count(status) ? kKinds.at(status) : std::pair<std::string, std::string>{"error", "UNKNOWN"};
        const auto text = message.empty() ? "Fake Google error " + std::to_string(status) + "." : message;
        answerJson(response, status,
                   {{"error",
                     {{"code", status},
                      {"message", text},
                      {"errors", Json::array({{{"message", text}, {"domain", "global"}, {"reason", kind.first}}})},
                      {"status", kind.second}}}});
    }

    // Applies the switches; false when the request has been answered (or given up on) already.
    bool serveNormally(Endpoint endpoint, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        if (stalled_.count(endpoint)) {
            lock.unlock();
            http_.waitForRelease(std::chrono::seconds(30));
            response.status = 503;
            return false;
        }
        if (const auto failure = failures_.find(endpoint); failure != failures_.end()) {
            const int status = failure->second;
            lock.unlock();
            if (endpoint == Endpoint::token) {
                answerJson(response, status, {{"error", status == 500 ? "internal_failure" : "invalid_request"}});
            } else {
                answerGoogleError(response, status);
            }
            return false;
        }
        return true;
    }

    static bool isLoopbackRedirect(const std::string& uri) {
        return uri.rfind("http://localhost:", 0) == 0 || uri.rfind("http://127.0.0.1:", 0) == 0;
    }

    static std::string s256(const std::string& verifier) {
        return backup_crypto::base64UrlEncodeUnpadded(backup_crypto::sha256(verifier));
    }

    // --- OAuth ---
    void authorize(const httplib::Request& request, httplib::Response& response) {
        http_.record(request);
        if (!serveNormally(Endpoint::authorization, response)) return;
        const auto param = [&](const char* name) { return request.get_param_value(name); };
        const auto redirectUri = param("redirect_uri");
        std::string refusal;
        if (param("client_id") != clientId_) refusal = "Error 401: invalid_client";
        else if (!isLoopbackRedirect(redirectUri)) refusal = "Error 400: redirect_uri_mismatch";
        else if (param("response_type") != "code") refusal = "Error 400: unsupported_response_type";
        else if (param("code_challenge_method") != "S256" || param("code_challenge").empty())
            refusal = "Error 400: invalid_request (PKCE S256 required)";
        if (!refusal.empty()) {
            response.status = 400;
            response.set_content("<html><body>" + refusal + "</body></html>", "text/html; charset=utf-8");
            return;
        }
        QueryParameters answer;
        {
            std::lock_guard lock(mutex_);
            if (refuseConsent_) {
                answer.emplace_back("error", "access_denied");
            } else {
                const auto code = "4/fake-code-" + std::to_string(++counter_);
                codes_[code] = {param("code_challenge"), redirectUri};
                answer.emplace_back("code", code);
                answer.emplace_back("scope", param("scope"));
            }
        }
        if (request.has_param("state")) answer.emplace_back("state", param("state"));
        response.status = 302;
        response.set_header("Location", redirectUri + "?" + encodeQuery(answer));
    }

    void token(const httplib::Request& request, httplib::Response& response) {
        http_.record(request);
        if (!serveNormally(Endpoint::token, response)) return;
        httplib::Params form;
        httplib::detail::parse_query_text(request.body, form);
        const auto field = [&](const char* name) -> std::optional<std::string> {
            const auto it = form.find(name);
            return it == form.end() ? std::nullopt : std::optional(it->second);
        };
        const auto refuse = [&](int status, const char* error) { answerJson(response, status, {{"error", error}}); };
        if (request.get_header_value("Content-Type") != "application/x-www-form-urlencoded")
            return refuse(400, "invalid_request");
        if (field("client_id") != clientId_ || field("client_secret") != clientSecret_)
            return refuse(401, "invalid_client");
        std::lock_guard lock(mutex_);
        const auto grant = field("grant_type").value_or("");
        if (grant == "authorization_code") {
            const auto issued = codes_.find(field("code").value_or(""));
            if (issued == codes_.end()) return refuse(400, "invalid_grant");
            const auto [challenge, redirectUri] = issued->second;
            codes_.erase(issued);  // a code is good for one exchange only
            if (field("redirect_uri") != redirectUri || s256(field("code_verifier").value_or("")) != challenge)
                return refuse(400, "invalid_grant");
            answerJson(response, 200, tokenAnswer(newAccessToken(), newRefreshToken()));
        } else if (grant == "refresh_token") {
            if (!refreshTokens_.count(field("refresh_token").value_or(""))) return refuse(400, "invalid_grant");
            // Google does not hand out a new refresh token on refresh.
            answerJson(response, 200, tokenAnswer(newAccessToken(), std::nullopt));
        } else {
            refuse(400, "unsupported_grant_type");
        }
    }

    Json tokenAnswer(const std::string& accessToken, const std::optional<std::string>& refreshToken) const {
        Json answer = {{"access_token", accessToken}};
        if (expiresIn_) answer["expires_in"] = *expiresIn_;
        if (refreshToken) answer["refresh_token"] = *refreshToken;
        answer["scope"] = "https://www.googleapis.com/auth/drive.appdata";
        answer["token_type"] = "Bearer";
        return answer;
    }

    std::string newAccessToken() {
        auto token = "ya29.fake-access-" + std::to_string(++counter_);
        accessTokens_.insert(token);
        return token;
    }
    std::string newRefreshToken() {
        auto token = "1//fake-refresh-" + std::to_string(++counter_);
        refreshTokens_.insert(token);
        return token;
    }

    // --- Drive v3 ---
    bool authorizedForDrive(const httplib::Request& request, httplib::Response& response) {
        http_.record(request);
        if (!serveNormally(Endpoint::drive, response)) return false;
        const auto header = request.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        if (header.rfind(prefix, 0) != 0 || !acceptsAccessToken(header.substr(prefix.size()))) {
            answerGoogleError(response, 401,
                              "Request had invalid authentication credentials. Expected OAuth 2 access token, login "
                              "cookie or other valid authentication credential.");
            return false;
        }
        return true;
    }

    // The one query form the fake understands: name = '<escaped name>'.
    static std::optional<std::string> nameInQuery(const std::string& query) {
        const std::string head = "name = '";
        if (query.rfind(head, 0) != 0 || query.size() < head.size() + 1 || query.back() != '\'') return std::nullopt;
        std::string name;
        for (std::size_t i = head.size(); i + 1 < query.size(); ++i) {
            char c = query[i];
            if (c == '\\') {
                if (i + 2 >= query.size()) return std::nullopt;
                c = query[++i];
            } else if (c == '\'') {
                return std::nullopt;  // an unescaped quote ends the string early
            }
            name += c;
        }
        return name;
    }

    // What `fields` selects: the members of each file ("files(id,name)"), and
    // whether nextPageToken is asked for. Anything else is not a selection the fake knows.
    struct Selection {
        std::vector<std::string> fileFields;
        bool nextPageToken = false;
    };
    static std::optional<Selection> selectionOf(const std::string& fields) {
        Selection selection;
        bool files = false;
        for (std::size_t start = 0; start < fields.size();) {
            const auto open = fields.find('(', start);
            const auto comma = fields.find(',', start);
            if (fields.compare(start, 6, "files(") == 0 && open != std::string::npos) {
                const auto close = fields.find(')', open);
                if (close == std::string::npos) return std::nullopt;
                selection.fileFields = split(fields.substr(open + 1, close - open - 1));
                files = true;
                start = close + 1;
            } else if (fields.compare(start, 13, "nextPageToken") == 0 &&
                       (comma == std::string::npos ? fields.size() : comma) - start == 13) {
                selection.nextPageToken = true;
                start += 13;
            } else {
                return std::nullopt;
            }
            if (start < fields.size() && fields[start++] != ',') return std::nullopt;
        }
        if (!files) return std::nullopt;
        return selection;
    }
    static std::vector<std::string> split(const std::string& list) {
        std::vector<std::string> names;
        for (std::size_t start = 0; start <= list.size();) {
            const auto comma = list.find(',', start);
            names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return names;
    }

    static Json describe(const StoredFile& file, const std::vector<std::string>& fields) {
        Json out = Json::object();
        for (const auto& field : fields) {
            if (field == "id") out["id"] = file.id;
            else if (field == "name") out["name"] = file.name;
            else if (field == "size" && file.reportSize) out["size"] = std::to_string(file.content.size());
            else if (field == "createdTime" && file.reportCreatedTime) out["createdTime"] = file.createdTime;
            else if (field == "mimeType") out["mimeType"] = "text/plain";
            else if (field == "appProperties" && !file.appProperties.empty()) out["appProperties"] = file.appProperties;
        }
        return out;
    }

    void listFiles(const httplib::Request& request, httplib::Response& response) {
        if (!authorizedForDrive(request, response)) return;
        if (request.get_param_value("spaces") != "appDataFolder")
            return answerGoogleError(response, 400, "The fake only holds the appDataFolder space.");
        std::optional<std::string> name;
        if (request.has_param("q")) {
            name = nameInQuery(request.get_param_value("q"));
            if (!name) return answerGoogleError(response, 400, "Invalid Value");
        }
        const auto selection = request.has_param("fields")
                                   ? selectionOf(request.get_param_value("fields"))
                                   : std::optional<Selection>({{"id", "name", "mimeType"}, true});
        if (!selection) return answerGoogleError(response, 400, "Invalid field selection");
        const std::string orderBy = request.get_param_value("orderBy");
        if (!orderBy.empty() && orderBy != "createdTime desc")
            return answerGoogleError(response, 400, "The fake only orders by createdTime desc");
        int pageSize = 100;
        if (request.has_param("pageSize")) {
            pageSize = std::atoi(request.get_param_value("pageSize").c_str());
            if (pageSize < 1 || pageSize > 1000) return answerGoogleError(response, 400, "Invalid pageSize");
        }
        std::lock_guard lock(mutex_);
        pageSize = std::min(pageSize, largestPage_);
        // Files are kept in creation order; without orderBy the fake answers oldest
        // first, so a lookup that relied on Drive's own order would read stale files.
        std::vector<const StoredFile*> matching;
        auto add = [&](const StoredFile& file) {
            if (!name || file.name == *name) matching.push_back(&file);
        };
        if (orderBy.empty()) std::for_each(files_.begin(), files_.end(), add);
        else std::for_each(files_.rbegin(), files_.rend(), add);
        // A page token is where the page starts, under the query it belongs to.
        const std::string query = request.get_param_value("q") + "|" + orderBy;
        std::size_t first = 0;
        bool emptyPage = emptyPageFirst_;
        if (request.has_param("pageToken")) {
            const auto token = pageTokens_.find(request.get_param_value("pageToken"));
            if (token == pageTokens_.end() || token->second.first != query)
                return answerGoogleError(response, 400, "Invalid pageToken");
            first = token->second.second;
            emptyPage = false;
        }
        Json listed = Json::array();
        const std::size_t end = emptyPage ? first : std::min(matching.size(), first + pageSize);
        for (std::size_t i = first; i < end; ++i) listed.push_back(describe(*matching[i], selection->fileFields));
        Json answer = Json::object();
        if (end < matching.size() && selection->nextPageToken) {
            const std::string token = "page-" + std::to_string(++counter_);
            pageTokens_[token] = {query, end};
            answer["nextPageToken"] = token;
        }
        answer["files"] = listed;
        answerJson(response, 200, answer);
    }

    // A resumable upload session: POST the metadata, then PUT the bytes to the
    // address given in Location, in chunks, each acknowledged with 308 and a
    // Range of what arrived, the last one with the new file.
    struct UploadSession {
        std::string name;
        std::map<std::string, std::string> appProperties;
        std::size_t size = 0;
        std::string received;
    };

    void startUpload(const httplib::Request& request, httplib::Response& response) {
        if (!authorizedForDrive(request, response)) return;
        if (request.get_param_value("uploadType") != "resumable")
            return answerGoogleError(response, 400, "The fake only takes resumable uploads.");
        const auto metadata = nlohmann::json::parse(request.body, nullptr, false);
        if (!metadata.is_object() || !metadata.contains("name") || !metadata["name"].is_string() ||
            metadata.value("parents", nlohmann::json()) != nlohmann::json::array({"appDataFolder"}))
            return answerGoogleError(response, 400, "Metadata must name the file and the appDataFolder parent");
        UploadSession session{metadata["name"].get<std::string>(), {}, 0, {}};
        if (metadata.contains("appProperties")) {
            const auto& properties = metadata["appProperties"];
            if (!properties.is_object()) return answerGoogleError(response, 400, "appProperties must be an object");
            for (const auto& [key, value] : properties.items()) {
                // Drive's documented bound: 124 bytes of key and value together.
                if (!value.is_string() || key.size() + value.get<std::string>().size() > 124)
                    return answerGoogleError(response, 400, "Invalid appProperties");
                session.appProperties[key] = value.get<std::string>();
            }
        }
        const auto length = request.get_header_value("X-Upload-Content-Length");
        if (length.empty()) return answerGoogleError(response, 400, "X-Upload-Content-Length is required");
        session.size = std::stoul(length);
        std::lock_guard lock(mutex_);
        const std::string id = "upload-" + std::to_string(++counter_);
        uploads_[id] = std::move(session);
        response.status = 200;
        response.set_header("Location", baseUrl() + "/upload/drive/v3/files?uploadType=resumable&upload_id=" + id);
    }

    void uploadChunk(const httplib::Request& request, httplib::Response& response) {
        if (!authorizedForDrive(request, response)) return;
        std::lock_guard lock(mutex_);
        const auto found = uploads_.find(request.get_param_value("upload_id"));
        if (found == uploads_.end()) return answerGoogleError(response, 404, "No such upload session");
        UploadSession& session = found->second;
        const std::string range = request.get_header_value("Content-Range");
        chunkSizes_.push_back(request.body.size());
        // An empty file is sent as one empty chunk, "bytes */0".
        const bool emptyFile = session.size == 0 && range == "bytes */0" && request.body.empty();
        if (!emptyFile) {
            std::size_t first = 0, last = 0, total = 0;
            if (std::sscanf(range.c_str(), "bytes %zu-%zu/%zu", &first, &last, &total) != 3 || total != session.size ||
                first != session.received.size() || last < first || last - first + 1 != request.body.size() ||
                last >= total)
                return answerGoogleError(response, 400, "Invalid Content-Range");
            const bool final = last + 1 == total;
            if (!final && request.body.size() % (256 * 1024) != 0)
                return answerGoogleError(response, 400, "A chunk but the last must be a multiple of 256 KiB");
            session.received += request.body;
            if (!final) {
                response.status = 308;
                response.set_header("Range", "bytes=0-" + std::to_string(last));
                return;
            }
        }
        auto file = storeFile(session.name, session.received, true, true);
        files_.back().appProperties = session.appProperties;
        uploads_.erase(found);
        answerJson(response, 200, {{"kind", "drive#file"}, {"id", file.id}, {"name", file.name}, {"mimeType", "text/plain"}});
    }

    StoredFile storeFile(const std::string& name, const std::string& content, bool reportSize, bool reportCreatedTime) {
        const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
        StoredFile file{"fake-file-" + std::to_string(++counter_), name, content, formatUtcIso(now), reportSize,
                        reportCreatedTime, {}};
        files_.push_back(file);
        return file;
    }

    // alt=media gives the bytes; httplib serves a Range as Drive does (206, Content-Range).
    void getFile(const httplib::Request& request, httplib::Response& response) {
        if (!authorizedForDrive(request, response)) return;
        const std::string id = request.matches[1];
        std::lock_guard lock(mutex_);
        for (const auto& file : files_) {
            if (file.id != id) continue;
            if (request.get_param_value("alt") == "media") {
                mediaBytesServed_ += servedLength(request, file.content.size());
                response.set_content(file.content, "text/plain");
            } else {
                answerJson(response, 200, describe(file, {"id", "name", "mimeType"}));
            }
            return;
        }
        answerGoogleError(response, 404, "File not found: " + id + ".");
    }

    // How many bytes of a file of `size` a GET with the request's Range sends.
    static std::size_t servedLength(const httplib::Request& request, std::size_t size) {
        if (request.ranges.size() != 1) return size;
        auto [first, last] = request.ranges.front();
        if (first < 0) return std::min<std::size_t>(size, static_cast<std::size_t>(last));  // a suffix
        if (static_cast<std::size_t>(first) >= size) return 0;
        const std::size_t end = last < 0 ? size - 1 : std::min<std::size_t>(size - 1, static_cast<std::size_t>(last));
        return end - static_cast<std::size_t>(first) + 1;
    }

    void deleteFile(const httplib::Request& request, httplib::Response& response) {
        if (!authorizedForDrive(request, response)) return;
        const std::string id = request.matches[1];
        std::lock_guard lock(mutex_);
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->id == id) {
                files_.erase(it);
                response.status = 204;
                return;
            }
        }
        answerGoogleError(response, 404, "File not found: " + id + ".");
    }

    struct IssuedCode {
        std::string challenge;
        std::string redirectUri;
    };

    const std::string clientId_;
    const std::optional<std::string> clientSecret_;

    mutable std::mutex mutex_;  // guards what follows
    bool refuseConsent_ = false;
    std::optional<int> expiresIn_ = 3599;
    std::map<Endpoint, int> failures_;
    std::set<Endpoint> stalled_;
    int counter_ = 0;
    std::map<std::string, IssuedCode> codes_;
    std::set<std::string> accessTokens_;
    std::set<std::string> refreshTokens_;
    std::vector<StoredFile> files_;
    int largestPage_ = 1000;
    bool emptyPageFirst_ = false;
    std::map<std::string, std::pair<std::string, std::size_t>> pageTokens_;  // token -> (query, first file)
    std::map<std::string, UploadSession> uploads_;
    std::vector<std::size_t> chunkSizes_;
    std::size_t mediaBytesServed_ = 0;
    // Last, so that it stops (and its handlers end) before the state above goes.
    FakeHttpServer http_;
};

// What the browser was shown by one GET.
struct BrowserPage {
    std::string url;
    int status = 0;
    std::string contentType;
    std::string body;
};

// Plays the user's browser. opener() consents at once: it GETs the consent
// page, follows its redirect to the loopback listener and keeps the page the
// listener showed. recordingOpener() only remembers the URL, so a test can
// act in the listener's wait with consent() and visit(). Keep the browser
// alive while a flow may call its opener.
class TestBrowser {
public:
    BrowserOpener opener() {
        return [this](const std::string& url) {
            remember(url);
            visit(consent(url));
            return true;
        };
    }

    BrowserOpener recordingOpener() {
        return [this](const std::string& url) {
            remember(url);
            return true;
        };
    }

    // The first URL handed to an opener, waiting for it up to `atMost`.
    std::string waitForOpenedUrl(std::chrono::milliseconds atMost = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        if (!opened_.wait_for(lock, atMost, [this] { return !openedUrls_.empty(); }))
            throw std::runtime_error("test browser: no URL was opened");
        return openedUrls_.front();
    }

    // GETs the consent page and returns where its 302 points.
    std::string consent(const std::string& authorizationUrl) {
        const auto page = get(authorizationUrl);
        if (page.status != 302) throw std::runtime_error("test browser: the consent page answered " + std::to_string(page.status) + ": " + page.body);
        return page.location;
    }

    // GETs `url` without following redirects and keeps the page.
    BrowserPage visit(const std::string& url) {
        const auto page = get(url);
        BrowserPage shown{url, page.status, page.contentType, page.body};
        std::lock_guard lock(mutex_);
        pages_.push_back(shown);
        return shown;
    }

    std::vector<BrowserPage> pages() const {
        std::lock_guard lock(mutex_);
        return pages_;
    }

private:
    struct Fetched {
        int status = 0;
        std::string contentType;
        std::string body;
        std::string location;
    };

    void remember(const std::string& url) {
        {
            std::lock_guard lock(mutex_);
            openedUrls_.push_back(url);
        }
        opened_.notify_all();
    }

    static Fetched get(const std::string& url) {
        const std::string scheme = "http://";
        if (url.rfind(scheme, 0) != 0) throw std::runtime_error("test browser: only http URLs: " + url);
        const auto hostEnd = url.find_first_of("/?#", scheme.size());
        const auto origin = url.substr(0, hostEnd);
        auto target = hostEnd == std::string::npos ? std::string("/") : url.substr(hostEnd);
        if (target.front() != '/') target = "/" + target;
        httplib::Client client(origin);
        client.set_connection_timeout(std::chrono::seconds(5));
        client.set_read_timeout(std::chrono::seconds(5));
        const auto result = client.Get(target.c_str());
        if (!result) throw std::runtime_error("test browser: no answer from " + origin);
        return {result->status, result->get_header_value("Content-Type"), result->body,
                result->get_header_value("Location")};
    }

    mutable std::mutex mutex_;
    std::condition_variable opened_;
    std::vector<std::string> openedUrls_;
    std::vector<BrowserPage> pages_;
};

}  // namespace lumarest::testing
