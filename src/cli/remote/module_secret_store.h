#pragma once

#include <memory>
#include <mutex>

#include "platform/secret_store.h"

namespace lumarest {

// The platform's secret store from lumarest-cli's remote module, made on the
// first call, so that a command that never reads a secret never loads Qt or
// D-Bus. A module that cannot be loaded raises RemoteModuleUnavailable, not
// SecretStoreUnavailable: a broken installation is said as such, rather than
// passed over as a keyring that cannot be reached. Thread-safe, as the
// module's store is.
class ModuleSecretStore final : public SecretStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    SecretStore& store();

    std::mutex mutex_;
    std::shared_ptr<SecretStore> store_;  // guarded by mutex_; set once
};

}  // namespace lumarest
