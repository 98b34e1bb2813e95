/*
 * Builds table definitions and column lists by walking Row::forEachColumn over a
 * default-constructed row. The row's values are ignored: each Column supplies the names and
 * constraint, and the member's C++ type supplies the SQL type and nullability.
 */
#pragma once

// SQL text derived from a row record's column list.

#include <optional>
#include <string>
#include <type_traits>

#include "data/database/tables/tables.h"

namespace lumarest {

// Quoting lets SQL keywords such as `limit` serve as column names.
inline std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };

template <class T>
constexpr std::string_view sqlTypeOf() {
    // An optional takes its inner type, so OptInt gives INTEGER. Whatever is not a string, bool
    // included, ends up as INTEGER.
    if constexpr (IsOptional<T>::value) return sqlTypeOf<typename IsOptional<T>::Inner>();
    else if constexpr (std::is_same_v<T, std::string>) return "TEXT";
    else return "INTEGER";
}
}  // namespace detail

// "\"cutoff_day\" INTEGER NOT NULL DEFAULT 31"
template <class T>
std::string columnDefinition(const Column& column) {
    std::string out = quoted(column.name) + " " + std::string(detail::sqlTypeOf<T>());
    // Needed for the key too: SQLite otherwise accepts NULL in a TEXT primary key.
    if (!detail::IsOptional<T>::value) out += " NOT NULL";
    if (!column.constraint.empty()) out += " " + std::string(column.constraint);
    return out;
}

// The definition of the column named `name` in Row.
template <class Row>
std::string columnDefinitionOf(std::string_view name) {
    std::string out;
    Row row;
    Row::forEachColumn(row, [&](const Column& c, auto& member) {
        // decay_t strips the reference from member's type before the lookup. A name that matches
        // no column leaves the result empty.
        if (c.name == name) out = columnDefinition<std::decay_t<decltype(member)>>(c);
    });
    return out;
}

template <class Row>
std::string createTableSql() {
    // A table that already exists is left as it is, so a column added to Row does not reach it
    // through this statement.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(Row::kTable) + " (";
    Row row;
    Row::forEachColumn(row, [&](const Column& c, auto& member) {
        // The trailing comma is right even after the last column, because the PRIMARY KEY clause
        // follows.
        sql += columnDefinition<std::decay_t<decltype(member)>>(c) + ", ";
    });
    return sql + "PRIMARY KEY (" + quoted(Row::kKey) + "))";
}

// "\"id\", \"type\", ..."
template <class Row>
std::string columnList() {
    std::string out;
    Row row;
    Row::forEachColumn(row, [&](const Column& c, auto&) {
        if (!out.empty()) out += ", ";
        out += quoted(c.name);
    });
    return out;
}

template <class Row>
int columnCount() {
    int n = 0;
    Row row;
    Row::forEachColumn(row, [&](const Column&, auto&) { ++n; });
    return n;
}

}  // namespace lumarest
