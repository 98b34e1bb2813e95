/*
 * Converts tokens to and from their stored JSON, with the expiry as a local date-time text.
 * Reading goes through textMember() and parseLocalDateTime(), which turn a missing member, a wrong
 * type or a bad date into OAuthTokensFormatError.
 */
#include "data/backup/oauth_tokens.h"

#include <cstdio>
#include <regex>

namespace lumarest {
namespace {

using namespace std::chrono;

// The reference points into `json`, so it is valid only while that document lives unchanged.
const std::string& textMember(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_string()) throw OAuthTokensFormatError();
    return found->get_ref<const std::string&>();
}

}  // namespace

std::string formatLocalDateTime(LocalDateTime moment) {
    // floor rounds down before 1970 too, so the time of day is never negative.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    const long long micros = time.subseconds().count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()), static_cast<long long>(time.seconds().count()),
                  micros / 1000);
    std::string out = text;
    // 120450 microseconds print as ".120" and then "450"; 120000 stop at ".120".
    if (micros % 1000 != 0) {
        std::snprintf(text, sizeof text, "%03lld", micros % 1000);
        out += text;
    }
    return out;
}

LocalDateTime parseLocalDateTime(const std::string& text) {
    static const std::regex kForm(R"((\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)");
    std::smatch m;
    if (!std::regex_match(text, m, kForm)) throw OAuthTokensFormatError();
    // A group left out, such as the seconds, counts as 0.
    const auto number = [&](int group) { return m[group].matched ? std::stoi(m[group].str()) : 0; };
    const year_month_day date{year{number(1)}, month{unsigned(number(2))}, day{unsigned(number(3))}};
    const int hour = number(4), minute = number(5), second = number(6);
    // The pattern checks only the count of digits; ok() refuses days such as 30 February.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) throw OAuthTokensFormatError();
    // Padded on the right, then cut to microseconds: "12" becomes "120000", and "123456789"
    // becomes "123456".
    const std::string fraction = (m[7].str() + "000000").substr(0, 6);
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second} + microseconds{std::stoi(fraction)};
}

nlohmann::ordered_json OAuthTokens::toJson() const {
    return {{"access_token", accessToken}, {"refresh_token", refreshToken}, {"expires_at", formatLocalDateTime(expiresAt)}};
}

OAuthTokens OAuthTokens::fromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw OAuthTokensFormatError();
    return {textMember(json, "access_token"), textMember(json, "refresh_token"),
            parseLocalDateTime(textMember(json, "expires_at"))};
}

}  // namespace lumarest
