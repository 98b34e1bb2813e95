/*
 * Keeps backup files in Drive's application data folder and finds them by name. The file
 * operations go through Impl::run, which applies the deadline, obtains a valid access token, makes
 * a DriveFilesApi for that one run and translates its failures. signIn has to have stored tokens
 * before then, or run reports that authentication is required. Uploads add a file even when the
 * name exists, so a name stands for its newest copy, and the older ones stay until
 * removeOlderCopies deletes them.
 */
#include "data/cloud/google_drive_backup_storage.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <functional>
#include <stdexcept>

#include "data/backup/oauth_token_store.h"
#include "data/cloud/drive_files_api.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "domain/failures/backup_storage_exception.h"
#include "domain/time/iso_time.h"

namespace lumarest {

namespace {

// Grants access to the application data folder alone, the space that DriveFilesApi lists and
// uploads to.
constexpr const char* kDriveAppDataScope = "https://www.googleapis.com/auth/drive.appdata";

// Drive sends 64-bit numbers as JSON texts, "1234" and not 1234. A missing size, or a text that is
// not a number to its end, gives 0, for which readTail returns nothing.
std::int64_t sizeOf(const nlohmann::json& file) {
    const auto size = file.find("size");
    if (size == file.end() || !size->is_string()) return 0;
    const auto& text = size->get_ref<const std::string&>();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// No value for a missing or unreadable time; list then puts the time of the listing in its place.
std::optional<Instant> createdTimeOf(const nlohmann::json& file) {
    const auto created = file.find("createdTime");
    if (created == file.end() || !created->is_string()) return std::nullopt;
    const auto millis = parseIsoMillis(created->get<std::string>());
    if (!millis) return std::nullopt;
    return Instant(std::chrono::milliseconds(*millis));
}

// An empty text stands for a missing member or one of another type, which is why callers test an
// id for being empty.
std::string textMember(const nlohmann::json& object, const char* name) {
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// The file's appProperties that are texts (Drive gives only texts).
FileProperties appPropertiesOf(const nlohmann::json& file) {
    FileProperties properties;
    const auto found = file.find("appProperties");
    if (found == file.end() || !found->is_object()) return properties;
    for (const auto& [key, value] : found->items())
        if (value.is_string()) properties.emplace(key, value.get<std::string>());
    return properties;
}

// Drive's largest page: the fewest requests for a whole listing.
constexpr int kLargestPage = 1000;

}  // namespace

// The token store is held by reference and must outlive the storage.
struct GoogleDriveBackupStorage::Impl {
    GoogleCloudConfig config;
    OAuthTokenStore& tokens;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<OAuthPkceFlow> flow;
    Limits limits;
    std::shared_ptr<const Clock> clock;
    // The deadline of finishBy as ticks of the steady clock; the largest value for none.
    std::atomic<Deadline::rep> deadline = Deadline::max().time_since_epoch().count();

    // An empty secret means none, so the flow is given an absent value and not an empty text.
    std::optional<std::string> clientSecret() const {
        return config.clientSecret.empty() ? std::nullopt : std::optional(config.clientSecret);
    }

    // The stored access token, refreshed and saved first when it has expired.
    std::string accessToken() {
        auto stored = tokens.read(kProviderKey);
        if (!stored) throw BackupStorageException::authenticationRequired();
        if (stored->isExpired(localDateTimeOf(clock->now()))) {
            // The refreshed tokens are saved before the access token is handed out, so the next
            // run finds them in the store and need not refresh again.
            stored = flow->refresh(config.clientId, stored->refreshToken, config.tokenEndpoint, clientSecret());
            tokens.save(kProviderKey, *stored);
        }
        return stored->accessToken;
    }

    // Each request within what is left before the deadline, when there is one.
    DriveLimits limitsOfThisRun() const {
        DriveLimits bounded = limits;
        if (const Deadline until{Deadline::duration(deadline.load())}; until != Deadline::max()) {
            // Rounded up, so that 0.4 ms left becomes 1 ms and not 0, which would count as past
            // the deadline. The steady clock is used here because finishBy gives its deadline in
            // that clock's ticks.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left <= std::chrono::milliseconds(0)) throw BackupStorageException::networkError();
            bounded.metadata.total = left;
            bounded.media.total = left;
        }
        return bounded;
    }

    // Runs `action` against Drive with a valid token, turning Drive's and
    // the network's failures into the storage's.
    template <class Action>
    auto run(Action action) {
        const DriveLimits bounded = limitsOfThisRun();  // past the deadline, not even a token refresh
        // The token is obtained outside the try block, so a failure of the token store or of the
        // refresh reaches the caller as it was thrown, without the mapping below.
        DriveFilesApi drive(*http, config.driveBaseUrl, accessToken(), bounded);
        try {
            return action(drive);
        } catch (const DriveApiError& e) {
            // The name is empty for a 404 because run does not know which file the action was
            // after. A name without copies is reported earlier, by newestId, with the filename.
            switch (e.status()) {
                case 401: throw BackupStorageException::authenticationExpired();
                case 403:
                case 507: throw BackupStorageException::quotaExceeded();
                case 404: throw BackupStorageException::fileNotFound("");
                default: throw BackupStorageException::unknown(e.what());
            }
        } catch (const HttpError& e) {
            // A failed connection or a timeout becomes networkError; any other HttpError passes on
            // unchanged.
            if (e.isConnectionFailure() || e.kind() == HttpError::Kind::timeout) {
                throw BackupStorageException::networkError();
            }
            throw;
        }
    }

    // Every copy of `filename`, newest first (uploads never replace, so a
    // name can have several), until `onCopy` returns false.
    static void forEachCopy(DriveFilesApi& drive, const std::string& filename, const std::string& fields, int pageSize,
                            const std::function<bool(const nlohmann::json&)>& onCopy) {
        drive.forEachFile(driveNameEquals(filename), fields, "createdTime desc", pageSize, onCopy);
    }

    static std::optional<StoredFileHead> newestCopy(DriveFilesApi& drive, const std::string& filename) {
        std::optional<StoredFileHead> found;
        // A page may come back empty before the end: the first copy listed is the newest.
        forEachCopy(drive, filename, "id,size,appProperties", 1, [&](const nlohmann::json& file) {
            const std::string id = textMember(file, "id");
            // Without an id the copy could not be fetched, so the search goes on to the next older
            // one.
            if (id.empty()) return true;
            found = StoredFileHead{id, sizeOf(file), appPropertiesOf(file)};
            return false;
        });
        return found;
    }

    // Turns a name into the id that Drive's other requests need, and throws fileNotFound when the
    // name has no usable copy.
    static std::string newestId(DriveFilesApi& drive, const std::string& filename) {
        const auto head = newestCopy(drive, filename);
        if (!head) throw BackupStorageException::fileNotFound(filename);
        return head->handle;
    }
};

GoogleDriveBackupStorage::GoogleDriveBackupStorage(GoogleCloudConfig config, OAuthTokenStore& tokens,
                                                   std::shared_ptr<HttpClient> http,
                                                   std::shared_ptr<OAuthPkceFlow> flow, Limits limits,
                                                   std::shared_ptr<const Clock> clock)
    : impl_(std::make_unique<Impl>(std::move(config), tokens, std::move(http), std::move(flow), limits,
                                   std::move(clock))) {}

GoogleDriveBackupStorage::~GoogleDriveBackupStorage() = default;

void GoogleDriveBackupStorage::signIn() {
    const auto& config = impl_->config;
    // Checked before the flow starts, so nobody is asked to authorize a client that is not
    // configured. The secret may stay empty.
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
        // Taken once, so that all files without a readable creation time get the same one.
        const auto listedAt = impl_->clock->now();
        std::vector<BackupFileInfo> files;
        // Without a query every file is listed, and a name with several copies appears once for
        // each of them.
        drive.forEachFile(std::nullopt, "id,name,createdTime,size", std::nullopt, kLargestPage,
                          [&](const nlohmann::json& file) {
                              files.push_back({textMember(file, "name"), createdTimeOf(file).value_or(listedAt),
                                               sizeOf(file)});
                              return true;
                          });
        return files;
    });
}

// Earlier copies of the name stay in place. Calling removeOlderCopies after a successful upload,
// and not before, keeps one copy available throughout.
void GoogleDriveBackupStorage::upload(const std::filesystem::path& source, const std::string& filename,
                                      const FileProperties& properties, const TransferProgress& sent) {
    impl_->run([&](DriveFilesApi& drive) { drive.create(filename, properties, source, sent); });
}

// Two requests in one run: the name is resolved to the newest copy's id, then that id is
// downloaded.
void GoogleDriveBackupStorage::download(const std::string& filename, const std::filesystem::path& destination,
                                        const TransferProgress& received) {
    impl_->run([&](DriveFilesApi& drive) { drive.download(Impl::newestId(drive, filename), destination, received); });
}

std::optional<StoredFileHead> GoogleDriveBackupStorage::newest(const std::string& filename) {
    return impl_->run([&](DriveFilesApi& drive) { return Impl::newestCopy(drive, filename); });
}

std::string GoogleDriveBackupStorage::readTail(const StoredFileHead& file, std::int64_t bytes) {
    // An empty file has no last byte, and the range below would end at -1.
    if (file.sizeBytes <= 0 || bytes <= 0) return {};
    return impl_->run([&](DriveFilesApi& drive) {
        // For a file of 1000 bytes, a tail of 100 is the range 900 to 999. The max stops a tail
        // longer than the file from starting below 0: 100 bytes of a 50-byte file are the range 0
        // to 49.
        return drive.downloadRange(file.handle, std::max<std::int64_t>(0, file.sizeBytes - bytes), file.sizeBytes - 1);
    });
}

// Relies on the newest-first order: of the ids C, B, A it keeps C and deletes B and A, and with
// one copy or none it deletes nothing. If a deletion throws, the remaining copies stay and a later
// call finds them again.
void GoogleDriveBackupStorage::removeOlderCopies(const std::string& filename) {
    impl_->run([&](DriveFilesApi& drive) {
        std::vector<std::string> older;
        bool newestSeen = false;
        Impl::forEachCopy(drive, filename, "id", kLargestPage, [&](const nlohmann::json& file) {
            const std::string id = textMember(file, "id");
            if (id.empty()) return true;
            if (newestSeen) older.push_back(id);
            newestSeen = true;
            return true;
        });
        // Listed first, deleted after: deleting while paging could shift the pages.
        for (const auto& id : older) drive.remove(id);
    });
}

// Deletes the newest copy alone; an older one, if there is any, is then what the name stands for.
// Call removeOlderCopies first when none should remain.
void GoogleDriveBackupStorage::remove(const std::string& filename) {
    impl_->run([&](DriveFilesApi& drive) { drive.remove(Impl::newestId(drive, filename)); });
}

// Takes effect from the next run: one already under way has computed its limits. The value is
// atomic, so it may be set while another thread starts a run. Deadline::max() lifts the limit.
void GoogleDriveBackupStorage::finishBy(Deadline deadline) { impl_->deadline = deadline.time_since_epoch().count(); }

// Looks only for a stored entry, without a request or an expiry check: an expired access token
// still counts, since the next run refreshes it.
bool GoogleDriveBackupStorage::isAuthenticated() {
    try {
        return impl_->tokens.read(kProviderKey).has_value();
    } catch (const OAuthTokensFormatError&) {
        return true;  // an entry exists; the next operation reports that it cannot be read
    }
}

}  // namespace lumarest
