#include "data/cloud/google_drive_backup_storage.h"

#include <charconv>
#include <functional>
#include <stdexcept>

#include "data/backup/iso_time.h"
#include "data/backup/oauth_token_store.h"
#include "data/cloud/drive_files_api.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "domain/failures/backup_storage_exception.h"

namespace lumarest {

namespace {

constexpr const char* kDriveAppDataScope = "https://www.googleapis.com/auth/drive.appdata";

std::int64_t sizeOf(const nlohmann::json& file) {
    const auto size = file.find("size");
    if (size == file.end() || !size->is_string()) return 0;
    const auto& text = size->get_ref<const std::string&>();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::optional<Instant> createdTimeOf(const nlohmann::json& file) {
    const auto created = file.find("createdTime");
    if (created == file.end() || !created->is_string()) return std::nullopt;
    const auto millis = parseIsoMillis(created->get<std::string>());
    if (!millis) return std::nullopt;
    return Instant(std::chrono::milliseconds(*millis));
}

std::string textMember(const nlohmann::json& object, const char* name) {
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

const nlohmann::json& filesOf(const nlohmann::json& answer) {
    static const nlohmann::json kNone = nlohmann::json::array();
    const auto files = answer.find("files");
    return files != answer.end() && files->is_array() ? *files : kNone;
}

}  // namespace

struct GoogleDriveBackupStorage::Impl {
    GoogleCloudConfig config;
    OAuthTokenStore& tokens;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<OAuthPkceFlow> flow;
    Limits limits;
    std::shared_ptr<const Clock> clock;

    std::optional<std::string> clientSecret() const {
        return config.clientSecret.empty() ? std::nullopt : std::optional(config.clientSecret);
    }

    // The stored access token, refreshed and saved first when it has expired.
    std::string accessToken() {
        auto stored = tokens.read(kProviderKey);
        if (!stored) throw BackupStorageException::authenticationRequired();
        if (stored->isExpired(localDateTimeOf(clock->now()))) {
            stored = flow->refresh(config.clientId, stored->refreshToken, config.tokenEndpoint, clientSecret());
            tokens.save(kProviderKey, *stored);
        }
        return stored->accessToken;
    }

    // Runs `action` against Drive with a valid token, turning Drive's and
    // the network's failures into the storage's.
    template <class Action>
    auto run(Action action) {
        DriveFilesApi drive(*http, config.driveBaseUrl, accessToken(), limits);
        try {
            return action(drive);
        } catch (const DriveApiError& e) {
            switch (e.status()) {
                case 401: throw BackupStorageException::authenticationExpired();
                case 403:
                case 507: throw BackupStorageException::quotaExceeded();
                case 404: throw BackupStorageException::fileNotFound("");
                default: throw BackupStorageException::unknown(e.what());
            }
        } catch (const HttpError& e) {
            if (e.isConnectionFailure() || e.kind() == HttpError::Kind::timeout) {
                throw BackupStorageException::networkError();
            }
            throw;
        }
    }

    std::string findFileId(DriveFilesApi& drive, const std::string& filename) {
        // Uploads never replace, so a name can have several files: take the newest,
        // which for the sync file is the last push.
        const auto answer = drive.list(driveNameEquals(filename), "files(id)", "createdTime desc");
        const auto& files = filesOf(answer);
        const auto id = files.empty() || !files.front().is_object() ? std::string() : textMember(files.front(), "id");
        if (id.empty()) throw BackupStorageException::fileNotFound(filename);
        return id;
    }
};

GoogleDriveBackupStorage::GoogleDriveBackupStorage(GoogleCloudConfig config, OAuthTokenStore& tokens,
                                                   std::shared_ptr<HttpClient> http,
                                                   std::shared_ptr<OAuthPkceFlow> flow, Limits limits,
                                                   std::shared_ptr<const Clock> clock)
    : impl_(std::make_unique<Impl>(Impl{std::move(config), tokens, std::move(http), std::move(flow), limits,
                                        std::move(clock)})) {}

GoogleDriveBackupStorage::~GoogleDriveBackupStorage() = default;

void GoogleDriveBackupStorage::signIn() {
    const auto& config = impl_->config;
    if (config.clientId.empty()) {
        throw std::runtime_error(
            "Falta configurar el cliente de Google (LUMAREST_GOOGLE_CLIENT_ID o google-cloud.json).");
    }
    const auto tokens = impl_->flow->authorize(config.authorizationEndpoint, config.clientId, {kDriveAppDataScope},
                                               config.tokenEndpoint, impl_->clientSecret());
    impl_->tokens.save(kProviderKey, tokens);
}

std::vector<BackupFileInfo> GoogleDriveBackupStorage::list() {
    return impl_->run([this](DriveFilesApi& drive) {
        const auto answer = drive.list(std::nullopt, "files(id,name,createdTime,size)");
        const auto listedAt = impl_->clock->now();
        std::vector<BackupFileInfo> files;
        for (const auto& file : filesOf(answer)) {
            if (!file.is_object()) continue;
            files.push_back({textMember(file, "name"), createdTimeOf(file).value_or(listedAt), sizeOf(file)});
        }
        return files;
    });
}

void GoogleDriveBackupStorage::upload(const std::string& content, const std::string& filename) {
    impl_->run([&](DriveFilesApi& drive) { drive.create(filename, content); });
}

std::string GoogleDriveBackupStorage::download(const std::string& filename) {
    return impl_->run([&](DriveFilesApi& drive) { return drive.download(impl_->findFileId(drive, filename)); });
}

void GoogleDriveBackupStorage::remove(const std::string& filename) {
    impl_->run([&](DriveFilesApi& drive) { drive.remove(impl_->findFileId(drive, filename)); });
}

bool GoogleDriveBackupStorage::isAuthenticated() {
    try {
        return impl_->tokens.read(kProviderKey).has_value();
    } catch (const OAuthTokensFormatError&) {
        return true;  // an entry exists; the next operation reports that it cannot be read
    }
}

}  // namespace lumarest
