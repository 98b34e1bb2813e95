/*
 * Turns any record into text or a hash by walking its fields. recordToString and recordHash hand a
 * generic lambda to the record's forEachField, which calls it with the name and value of one field
 * after another; the value's type then selects the fieldText or fieldHash to use. A field of a new
 * type needs a fieldText overload and a std::hash, or the record's toString and hash will not
 * compile.
 */
#pragma once

// What every entity shares: value equality (defaulted in each struct), a hash
// and a diagnostic text built from one list of fields per entity
// (`forEachField`), and copy-with-changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "domain/enums/enums.h"
#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"

namespace lumarest {

// "2025-03-07T12:34:56.000Z"
std::string formatInstantUtc(Instant t);

namespace detail {

inline std::string fieldText(const std::string& s) { return s; }
inline std::string fieldText(const Money& m) { return m.toString(); }
inline std::string fieldText(const DateOnly& d) { return d.toString(); }
inline std::string fieldText(const Instant& t) { return formatInstantUtc(t); }
inline std::string fieldText(bool b) { return b ? "true" : "false"; }
inline std::string fieldText(int n) { return std::to_string(n); }
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
std::string fieldText(E e) {
    // Gives "DebtType.contra", for example; the enum needs an EnumNames specialisation.
    return std::string(EnumNames<E>::kTypeName) + "." + std::string(nameOf(e));
}
// Must stay below the other overloads: the call inside finds only those declared before it, since
// argument-dependent lookup does not search `detail`.
template <class T>
std::string fieldText(const std::optional<T>& v) {
    return v ? fieldText(*v) : "null";
}

template <class T>
std::size_t fieldHash(const T& v) {
    // Hashes the tick count, so the result does not rely on std::hash supporting time points.
    if constexpr (std::is_same_v<T, Instant>) return std::hash<long long>{}(v.time_since_epoch().count());
    else if constexpr (std::is_enum_v<T>) return std::hash<int>{}(static_cast<int>(v));
    else return std::hash<T>{}(v);
}
// More specialised than the template above, so optionals come here; a present value hashes exactly
// like the bare value.
template <class T>
std::size_t fieldHash(const std::optional<T>& v) {
    return v ? fieldHash(*v) : 0x9e3779b9u;
}

}  // namespace detail

// "Account(id: a1, name: Ahorros, ...)"
template <class Record>
std::string recordToString(std::string_view typeName, const Record& record) {
    std::string out(typeName);
    out += "(";
    bool first = true;
    record.forEachField([&](std::string_view name, const auto& value) {
        if (!first) out += ", ";
        first = false;
        out += name;
        out += ": ";
        out += detail::fieldText(value);
    });
    return out + ")";
}

template <class Record>
std::size_t recordHash(const Record& record) {
    std::size_t seed = 0;
    record.forEachField([&](std::string_view, const auto& value) {
        // The shifted seed makes the result depend on field order, so swapping the values of two
        // fields normally changes the hash.
        seed ^= detail::fieldHash(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    });
    return seed;
}

// Copy-with-changes: `copyWith(account, [](Account& a) { a.balance = Money(0); })`.
template <class Record, class Change>
Record copyWith(Record record, Change&& change) {
    // `record` is the function's own copy, so the caller's object stays as it was; whatever the
    // callable returns is dropped.
    std::forward<Change>(change)(record);
    return record;
}

}  // namespace lumarest

// Use at global scope, after namespace lumarest is closed, because it specialises a std template
// and adds the lumarest:: prefix itself.
#define LUMAREST_RECORD_HASH(Type) \
    template <> \
    struct std::hash<lumarest::Type> { \
        std::size_t operator()(const lumarest::Type& r) const noexcept { return lumarest::recordHash(r); } \
    };
