#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lumarest {

// A prepared statement borrowed from the connection's cache. Parameters are
// bound by position from 1; the statement is reset when the handle goes away.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt, bool* inUse, bool owned);
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    void bind(int index, int value) { bind(index, static_cast<std::int64_t>(value)); }
    void bind(int index, bool value) { bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    void bindNull(int index);
    template <class T>
    void bind(int index, const std::optional<T>& value) {
        if (value) bind(index, *value);
        else bindNull(index);
    }

    // Advances to the next row; false when there are no more. Throws DatabaseError.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    bool isNull(int column) const;
    std::string text(int column) const;
    std::int64_t integer(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool* inUse_;
    bool owned_;
};

}  // namespace lumarest
