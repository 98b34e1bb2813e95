#pragma once

#include <map>
#include <mutex>

#include "platform/secret_store.h"

namespace lumarest {

// Secrets held in this process's memory only: gone when the process ends.
// Never fails. Thread-safe.
class InMemorySecretStore final : public SecretStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    std::mutex mutex_;
    std::map<std::string, std::string> values_;  // guarded by mutex_
};

}  // namespace lumarest
