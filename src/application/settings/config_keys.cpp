/*
 * Keeps one table that pairs each configuration key with the rule for its values, and answers both
 * public functions from it. A rule returns nothing to accept a value, or the Spanish message that
 * refuses it. A new row in the table is therefore enough to list a key and to check its values.
 */
#include "application/settings/config_keys.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <regex>

namespace lumarest {

namespace {

// Each key's rule: the refusal for a value, or nothing.
using Rule = std::function<std::optional<std::string>(std::string_view value)>;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The rule owns a copy of the list, but the views in it still point at the caller's text, which
// must outlive the rule; string literals do. Matching is exact, so "Dark" is refused where "dark"
// is allowed.
Rule oneOf(std::vector<std::string_view> allowed) {
    return [allowed](std::string_view value) -> std::optional<std::string> {
        for (auto a : allowed)
            if (a == value) return std::nullopt;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        return "Valor inválido " + quoted(value) + ": se espera uno de " + list + ".";
    };
}

const Rule kBoolean = oneOf({"true", "false"});

std::optional<std::string> centsText(std::string_view value) {
    std::int64_t cents = 0;
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over: "+1500"
    // is read as 1500.
    const auto* begin = value.data() + (value.starts_with('+') ? 1 : 0);
    const auto* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(begin, end, cents);
    // Empty text and a lone "+" leave nothing to parse. The error code covers text without leading
    // digits and numbers beyond 64 bits, and the last test covers leftovers: "12.50" stops at the
    // point and is refused.
    if (begin == end || ec != std::errc() || ptr != end)
        return "Valor inválido " + quoted(value) + ": se espera el presupuesto en centavos, un número entero.";
    return std::nullopt;
}

// A UTC ISO 8601 moment with a fraction of the second and a closing "Z".
std::optional<std::string> moment(std::string_view value) {
    // Checks digit counts and separators, not whether the date exists; "2025-03-07T12:34:56Z" is
    // refused for lack of a fraction.
    static const std::regex kMoment(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d+Z)");
    if (std::regex_match(value.begin(), value.end(), kMoment)) return std::nullopt;
    return "Valor inválido " + quoted(value) + ": se espera un momento UTC como 2025-03-07T12:34:56.789Z.";
}

std::optional<std::string> anyText(std::string_view) { return std::nullopt; }

std::optional<std::string> serverUrl(std::string_view value) {
    // Empty text passes too, so the setting can be left without a URL. The prefix is matched
    // case-sensitively.
    if (value.empty() || value.starts_with("http://") || value.starts_with("https://")) return std::nullopt;
    return "Valor inválido " + quoted(value) + ": se espera una URL que empiece con http:// o https://.";
}

struct KeyRule {
    std::string_view key;
    Rule rule;
};

const std::vector<KeyRule>& keyRules() {
    static const std::vector<KeyRule> kRules = {
        {"theme_mode", oneOf({"dark", "light", "system"})},
        {"monthly_budget", centsText},
        {"llm_provider_type", oneOf({"gemini", "anthropic", "openai", "ollama"})},
        {"llm_model_name", anyText},
        {"ollama_url", serverUrl},
        {"language_code", oneOf({"es", "en"})},
        {"backup_provider_type", oneOf({"googleDrive", "oneDrive"})},
        {"backup_frequency", oneOf({"never", "daily", "weekly", "monthly"})},
        {"backup_remember_password", kBoolean},
        {"backup_last_backup_at", moment},
        {"sync_enabled", kBoolean},
        {"sync_last_checksum", anyText},
        {"sync_last_synced_at", moment},
    };
    return kRules;
}

}  // namespace

const std::vector<std::string_view>& configKeys() {
    // Derived from the rules at the first call, so the two can't drift apart; the order of the
    // rows is the order callers see.
    static const std::vector<std::string_view> kKeys = [] {
        std::vector<std::string_view> keys;
        for (const auto& r : keyRules()) keys.push_back(r.key);
        return keys;
    }();
    return kKeys;
}

std::optional<std::string> configValueRefusal(std::string_view key, std::string_view value) {
    for (const auto& r : keyRules())
        if (r.key == key) return r.rule(value);
    return "Clave de configuración desconocida: " + std::string(key) + ".";
}

}  // namespace lumarest
