/*
 * Trims keys both when storing and when reading, so text that reached the secret store untrimmed
 * still comes back without surrounding blanks.
 */
#include "application/secrets/secure_api_key_store.h"

#include "domain/usecases/common/text.h"
#include "platform/secret_store.h"

namespace lumarest {

std::optional<std::string> SecureApiKeyStore::get(const std::string& providerType) {
    const auto stored = store_.get(secretKeyFor(providerType));
    // set() keeps a blank key as empty text instead of removing the entry, so an existing entry
    // doesn't prove there is a key.
    if (!stored || isBlank(*stored)) return std::nullopt;
    return std::string(trimmedText(*stored));
}

void SecureApiKeyStore::set(const std::string& providerType, const std::string& key) {
    store_.set(secretKeyFor(providerType), std::string(trimmedText(key)));
}

void SecureApiKeyStore::remove(const std::string& providerType) { store_.remove(secretKeyFor(providerType)); }

}  // namespace lumarest
