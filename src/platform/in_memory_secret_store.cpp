/*
 * Keeps secrets in a map, with each method holding the mutex for its whole run; get returns a
 * copy, so no reference into the map outlives the lock.
 */
#include "platform/in_memory_secret_store.h"

namespace lumarest {

std::optional<std::string> InMemorySecretStore::get(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void InMemorySecretStore::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void InMemorySecretStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

}  // namespace lumarest
