#pragma once

#include <optional>
#include <string>

#include "data/backup/oauth_tokens.h"

namespace lumarest {

class SecretStore;

// The tokens of each cloud provider, as the JSON text of OAuthTokens in the
// secure store under "backup_oauth_" + the provider key ("google_drive").
// A new sign-in or refresh overwrites the entry; entries are never deleted.
class OAuthTokenStore {
public:
    explicit OAuthTokenStore(SecretStore& store) : store_(store) {}

    void save(const std::string& providerKey, const OAuthTokens& tokens);
    // Nothing when no entry exists; OAuthTokensFormatError when it cannot be read.
    std::optional<OAuthTokens> read(const std::string& providerKey);

    static std::string secretKeyFor(const std::string& providerKey) { return "backup_oauth_" + providerKey; }

private:
    SecretStore& store_;
};

}  // namespace lumarest
