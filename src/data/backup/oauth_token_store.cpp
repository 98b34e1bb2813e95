/*
 * Keeps each provider's tokens as JSON text in the secret store and reads them back: a missing
 * entry gives nothing, while a damaged one makes OAuthTokens::fromJson throw.
 */
#include "data/backup/oauth_token_store.h"

#include "platform/secret_store.h"

namespace lumarest {

void OAuthTokenStore::save(const std::string& providerKey, const OAuthTokens& tokens) {
    store_.set(secretKeyFor(providerKey), tokens.toJson().dump());
}

std::optional<OAuthTokens> OAuthTokenStore::read(const std::string& providerKey) {
    const auto stored = store_.get(secretKeyFor(providerKey));
    if (!stored) return std::nullopt;
    const auto json = nlohmann::json::parse(*stored, nullptr, /*allow_exceptions=*/false);
    return OAuthTokens::fromJson(json);  // a discarded parse is no object: refused there
}

}  // namespace lumarest
