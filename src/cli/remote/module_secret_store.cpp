/*
 * Forwards get, set and remove to the store that store() obtains from the remote services on first
 * use and keeps from then on.
 */
#include "cli/remote/module_secret_store.h"

#include "cli/remote/remote_services.h"

namespace lumarest {

std::optional<std::string> ModuleSecretStore::get(const std::string& key) { return store().get(key); }

void ModuleSecretStore::set(const std::string& key, const std::string& value) { store().set(key, value); }

void ModuleSecretStore::remove(const std::string& key) { store().remove(key); }

SecretStore& ModuleSecretStore::store() {
    std::lock_guard lock(mutex_);
    // If this throws, store_ stays empty and the next call tries again.
    if (!store_) store_ = remoteServices().platformSecretStore();
    return *store_;
}

}  // namespace lumarest
