#pragma once

#include <chrono>
#include <string>

#include "platform/secret_store.h"

namespace lumarest {

// The platform's own secret store through QtKeychain: the Secret Service
// (gnome-keyring, KWallet) on Linux, Keychain on Apple systems, Credential
// Manager on Windows, Keystore on Android. Entries are kept under `service`.
// It never falls back to a plain file.
//
// Every call waits for the platform's answer, at most `timeout` (long enough
// for a person to answer the keyring's unlock prompt), and raises
// SecretStoreUnavailable when there is none, or when the store refuses.
// Any thread may call, but the call blocks: keep it off the UI thread.
// Construction is cheap; Qt starts on the first call (keychain_thread.cpp).
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(60);

    explicit KeychainSecretStore(std::string service = "Lumarest", std::chrono::milliseconds timeout = kDefaultTimeout);

    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    const std::string service_;
    const std::chrono::milliseconds timeout_;
};

}  // namespace lumarest
