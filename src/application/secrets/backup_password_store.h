#pragma once

#include <optional>
#include <string>

#include "platform/secret_store.h"

namespace lumarest {

// The remembered backup password, in the secure store only (never in the
// `config` table, so it never travels with a backup).
class BackupPasswordStore {
public:
    static constexpr const char* kSecretKey = "backup_remembered_password";

    explicit BackupPasswordStore(SecretStore& store) : store_(store) {}

    // The password as it was typed, or nothing.
    std::optional<std::string> get() { return store_.get(kSecretKey); }
    void set(const std::string& password) { store_.set(kSecretKey, password); }
    void clear() { store_.remove(kSecretKey); }

private:
    SecretStore& store_;
};

}  // namespace lumarest
