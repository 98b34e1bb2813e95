#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/in_memory_secret_store.h"
#include "platform/secret_store.h"

namespace lumarest {

// The platform's secret store, and the running session's memory when that
// store cannot be reached: a secret is then kept in memory only, never written
// anywhere else, and the user is told so in Spanish through `notice`.
//
// Each operation tries the platform's store first, so a keyring unlocked
// later in the session is used again. A value written to memory during the
// session wins over the platform's copy until a later write reaches it.
// get and set never raise SecretStoreUnavailable; nor does remove, which
// gives notice instead. Thread-safe; `notice` may be called from any thread.
class SessionFallbackSecretStore final : public SecretStore {
public:
    static constexpr std::string_view kSessionOnlyNotice =
        "No hay un almacén seguro de claves disponible; la clave se usará solo durante esta sesión.";
    static constexpr std::string_view kUnreadableNotice =
        "No hay un almacén seguro de claves disponible; las claves guardadas no se pueden leer en esta sesión.";
    static constexpr std::string_view kNotRemovedNotice =
        "No hay un almacén seguro de claves disponible; la clave guardada no se pudo borrar.";

    using Notice = std::function<void(const std::string& message)>;

    SessionFallbackSecretStore(std::shared_ptr<SecretStore> platform, Notice notice);

    // The session's value, else the platform's; nothing when the platform
    // cannot be read (told once per session with kUnreadableNotice).
    std::optional<std::string> get(const std::string& key) override;
    // Into the platform's store; into memory with kSessionOnlyNotice when it cannot be reached.
    void set(const std::string& key, const std::string& value) override;
    // From memory and from the platform's store (kNotRemovedNotice when it cannot be reached).
    void remove(const std::string& key) override;

    // True once an operation of this session could not reach the platform's store.
    bool missedPlatformStore() const { return missed_; }

    // A notice for programs without a screen: the message on standard error.
    static void noticeOnStandardError(const std::string& message);

private:
    void tell(std::string_view message);

    const std::shared_ptr<SecretStore> platform_;
    const Notice notice_;
    InMemorySecretStore session_;
    std::atomic<bool> missed_ = false;
    std::atomic<bool> toldUnreadable_ = false;
};

}  // namespace lumarest
