/*
 * Parses and formats the dates kept as text in the database, turning one that cannot be parsed
 * into a StoredDataError.
 */
#include "data/repositories/mappers/mapping.h"

namespace lumarest::mapping {

DateOnly parseDate(const std::string& text, std::string_view where) {
    try {
        return DateOnly::parse(text);
    } catch (const DateParseError&) {
        throw StoredDataError("Dato dañado en " + std::string(where) + ": \"" + text + "\" no es una fecha");
    }
}

// Only NULL counts as absent: every text that is present must parse as a date, or parseDate
// throws.
std::optional<DateOnly> parseOptionalDate(const std::optional<std::string>& text, std::string_view where) {
    if (!text) return std::nullopt;
    return parseDate(*text, where);
}

std::optional<std::string> formatOptionalDate(const std::optional<DateOnly>& date) {
    if (!date) return std::nullopt;
    return date->format();
}

}  // namespace lumarest::mapping
