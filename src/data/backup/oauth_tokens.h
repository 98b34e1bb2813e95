#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace lumarest {

// A wall-clock date and time in the device's zone, to the microsecond.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// Stored tokens that cannot be read back: a member missing or not a text, or
// an `expires_at` that is no date-time. The message never quotes the tokens.
class OAuthTokensFormatError : public std::runtime_error {
public:
    OAuthTokensFormatError() : std::runtime_error("Los datos guardados de la sesión en la nube no son válidos.") {}
};

// The tokens of one sign-in to a cloud provider.
struct OAuthTokens {
    std::string accessToken;
    std::string refreshToken;
    // After this moment the access token counts as expired (no safety margin).
    LocalDateTime expiresAt;

    bool operator==(const OAuthTokens&) const = default;

    // True when `now` (local time) is after expiresAt.
    bool isExpired(LocalDateTime now) const { return now > expiresAt; }

    // {"access_token", "refresh_token", "expires_at"} in this order; expires_at
    // as local ISO 8601 without a zone: milliseconds always, microseconds when
    // not zero ("2025-03-14T09:30:05.120" or "2025-03-14T09:30:05.120450").
    nlohmann::ordered_json toJson() const;
    // Reads toJson's form; all three members must be texts. expires_at may also
    // have a space for the "T", no seconds, or up to nine fraction digits
    // (beyond microseconds ignored); a zone designator is refused, since
    // tokens are only ever written in local time. Throws OAuthTokensFormatError.
    static OAuthTokens fromJson(const nlohmann::json& json);
};

// "2025-03-14T09:30:05.120", and OAuthTokens::fromJson's reading of such a text.
std::string formatLocalDateTime(LocalDateTime moment);
LocalDateTime parseLocalDateTime(const std::string& text);

}  // namespace lumarest
