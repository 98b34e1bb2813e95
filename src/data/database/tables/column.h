#pragma once

#include <string_view>

namespace lumarest {

// One column of a table: its SQL name, the row field's name (also its member
// name in the row JSON), and how it is declared and encoded.
struct Column {
    enum class Kind { plain, timestamp };
    std::string_view name;
    std::string_view field;
    std::string_view constraint = {};  // appended after NOT NULL: "DEFAULT 31", "CHECK (...)"
    Kind kind = Kind::plain;
};

// A time-stamp column: whole seconds in SQL, milliseconds in the row JSON.
constexpr Column timestampColumn(std::string_view name, std::string_view field) {
    return Column{name, field, {}, Column::Kind::timestamp};
}

}  // namespace lumarest
