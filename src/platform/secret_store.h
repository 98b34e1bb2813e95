#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace lumarest {

// The platform's secret store could not be reached or refused the operation:
// no D-Bus session, no keyring daemon, a locked keyring, access denied, or no
// answer in time. The message is Spanish and never contains the secret;
// `detail` is the platform's own description, for diagnostics only.
class SecretStoreUnavailable : public std::runtime_error {
public:
    explicit SecretStoreUnavailable(std::string detail);
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

// A store of small text secrets (API keys, tokens, a password) by text key.
// Implementations are safe to call from any thread; calls may block on the
// platform (see each implementation for how long).
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored text, or nothing when the key has no entry.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // Stores `value` under `key`, replacing any earlier value.
    virtual void set(const std::string& key, const std::string& value) = 0;
    // Removes the entry; removing an absent key is not an error.
    virtual void remove(const std::string& key) = 0;
};

}  // namespace lumarest
