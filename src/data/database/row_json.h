#pragma once

// The row JSON: one member per column, in column order, keyed by the row field
// name; time stamps in milliseconds, booleans as true/false, NULL as null.

#include <nlohmann/json.hpp>

#include "data/database/tables/tables.h"

namespace lumarest {

template <class Row>
nlohmann::ordered_json rowToJson(const Row& row) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Row::forEachColumn(row, [&](const Column& column, const auto& value) {
        const std::string field(column.field);
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int64_t>) {
            out[field] = column.kind == Column::Kind::timestamp ? value * 1000 : value;
        } else if constexpr (requires { value.has_value(); }) {
            if (value) out[field] = *value;
            else out[field] = nullptr;
        } else {
            out[field] = value;
        }
    });
    return out;
}

}  // namespace lumarest
