#pragma once

// Conversions shared by the row <-> entity mappers. Reading a value that is
// not what the column must hold raises StoredDataError: no defaults.

#include <string>
#include <string_view>

#include "data/database/database_error.h"
#include "domain/enums/enums.h"
#include "domain/value_objects/date_only.h"

namespace lumarest::mapping {

// Seconds in SQL; milliseconds integer-divided by 1000 on the way in.
inline std::int64_t toSeconds(Instant t) { return t.time_since_epoch().count() / 1000; }
inline Instant fromSeconds(std::int64_t seconds) { return Instant(std::chrono::seconds(seconds)); }

template <class E>
E parseEnum(const std::string& text, std::string_view where) {
    if (auto value = enumFromName<E>(text)) return *value;
    throw StoredDataError("Dato dañado en " + std::string(where) + ": \"" + text + "\" no es un valor de " +
                          std::string(EnumNames<E>::kTypeName));
}

template <class E>
std::string enumText(E value) {
    return std::string(nameOf(value));
}

DateOnly parseDate(const std::string& text, std::string_view where);
std::optional<DateOnly> parseOptionalDate(const std::optional<std::string>& text, std::string_view where);
std::optional<std::string> formatOptionalDate(const std::optional<DateOnly>& date);

}  // namespace lumarest::mapping
