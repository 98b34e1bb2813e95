#pragma once

// lumarest-cli keeps what reaches the network or the platform's keyring
// (QtKeychain, and with it Qt and D-Bus; libcurl and its TLS stack; the OAuth
// sign-in's loopback listener) in a module of its own, lumarest-cli-remote.so,
// loaded the first time a command needs one of these services, or runs there
// (ask). The ledger
// commands need none of them, and scripts call those in loops: loading and
// relocating those libraries was most of the time such a command took.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "application/backup/cloud_backup.h"
#include "platform/browser_opener.h"

namespace lumarest {

class OAuthTokenStore;
class SecretStore;
struct CliContext;

// What the module provides. It comes from the same build as the program that
// loads it, so the types on either side are the same.
struct RemoteServices {
    // The platform's own secret store (KeychainSecretStore).
    std::shared_ptr<SecretStore> (*platformSecretStore)();
    // Google Drive over libcurl, as AppContainer::Options::makeCloudStorage.
    CloudBackup::StorageFactory (*googleDrive)(std::filesystem::path dataDirectory, OAuthTokenStore& tokens,
                                               BrowserOpener openBrowser);
    // lumarest-cli ask, whole: the assistant's providers reach their services over libcurl.
    int (*ask)(CliContext& context);
};

// The module's one exported function, found by this name.
inline constexpr const char* kRemoteServicesEntry = "lumarest_remote_services";
using RemoteServicesEntry = const RemoteServices* (*)();

// The module is missing or cannot be loaded (a broken installation). The
// message is Spanish and names the file and the loader's reason.
class RemoteModuleUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The module's services, loaded on the first call (any thread) from beside
// this program, as in a build tree, or else from the installation's private
// library folder. The module stays loaded until the process ends. Throws
// RemoteModuleUnavailable, and tries again on the next call.
const RemoteServices& remoteServices();

}  // namespace lumarest
