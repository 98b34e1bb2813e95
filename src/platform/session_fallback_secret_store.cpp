/*
 * Puts the session's memory in front of the platform's store. get looks in memory first; set
 * writes there only when the platform's store is unavailable. SecretStoreUnavailable is caught in
 * each operation and recorded in missed_, which is never reset.
 */
#include "platform/session_fallback_secret_store.h"

#include <iostream>

namespace lumarest {

SessionFallbackSecretStore::SessionFallbackSecretStore(std::shared_ptr<SecretStore> platform, Notice notice)
    : platform_(std::move(platform)), notice_(std::move(notice)) {}

std::optional<std::string> SessionFallbackSecretStore::get(const std::string& key) {
    if (auto held = session_.get(key)) return held;
    try {
        return platform_->get(key);
    } catch (const SecretStoreUnavailable&) {
        missed_ = true;
        // exchange returns the old value, so when several threads fail together just one gives the
        // notice.
        if (!toldUnreadable_.exchange(true)) tell(kUnreadableNotice);
        return std::nullopt;
    }
}

void SessionFallbackSecretStore::set(const std::string& key, const std::string& value) {
    try {
        platform_->set(key, value);
        // Without this an older session value would keep hiding the one just stored.
        session_.remove(key);
    } catch (const SecretStoreUnavailable&) {
        missed_ = true;
        session_.set(key, value);
        tell(kSessionOnlyNotice);
    }
}

void SessionFallbackSecretStore::remove(const std::string& key) {
    // Memory goes first, so the session's copy is gone even when the platform's removal fails.
    session_.remove(key);
    try {
        platform_->remove(key);
    } catch (const SecretStoreUnavailable&) {
        missed_ = true;
        tell(kNotRemovedNotice);
    }
}

void SessionFallbackSecretStore::noticeOnStandardError(const std::string& message) {
    std::cerr << message << std::endl;
}

void SessionFallbackSecretStore::tell(std::string_view message) {
    if (notice_) notice_(std::string(message));
}

}  // namespace lumarest
