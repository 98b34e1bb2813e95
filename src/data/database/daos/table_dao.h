#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/database/app_database.h"
#include "data/database/database_error.h"
#include "data/database/tables/table_sql.h"

namespace lumarest {

// Says which name is shared and what to do about it: the user picks names in
// the forms, and rows are told apart by them.
inline std::string ambiguityMessage(std::string_view table, const std::string& text) {
    if (table == "accounts")
        return "Hay varias cuentas llamadas \"" + text + "\": cambia el nombre de una de ellas";
    if (table == "cards")
        return "Hay varias tarjetas llamadas \"" + text + "\": cambia el nombre de una de ellas";
    return "Hay varias filas en " + std::string(table) + " que coinciden con \"" + text + "\"";
}

// The SQL every table shares, generated from its row record.
template <class Row>
class TableDao {
public:
    explicit TableDao(AppDatabase& db) : db_(db) {}

    // orderBy is an SQL ORDER BY list; empty means storage order.
    std::vector<Row> selectAll(std::string_view orderBy = {}) {
        std::vector<Row> rows;
        forEachRow(orderBy, [&](Row&& row) { rows.push_back(std::move(row)); });
        return rows;
    }

    // Streams every row to `sink` (called with Row&&) without holding them all.
    template <class Sink>
    void forEachRow(std::string_view orderBy, Sink&& sink) {
        std::string sql = selectSql();
        if (!orderBy.empty()) sql += " ORDER BY " + std::string(orderBy);
        auto stmt = db_.prepare(sql);
        while (stmt.step()) sink(read(stmt));
    }

    std::int64_t count() {
        auto stmt = db_.prepare("SELECT count(*) FROM " + quoted(Row::kTable));
        stmt.step();
        return stmt.integer(0);
    }

    std::optional<Row> selectByKey(const std::string& key) {
        return single(selectSql() + " WHERE " + quoted(Row::kKey) + " = ?1", key);
    }

    // Rows where `column` equals `value`, in storage order.
    std::vector<Row> selectWhere(std::string_view column, const std::string& value) {
        return query(selectSql() + " WHERE " + quoted(column) + " = ?1", value);
    }

    // Insert, or overwrite every column of the row with the same key in place.
    void upsert(const Row& row) {
        static const std::string sql = [] {
            std::string set;
            Row r;
            Row::forEachColumn(r, [&](const Column& c, auto&) {
                if (c.name == Row::kKey) return;
                if (!set.empty()) set += ", ";
                set += quoted(c.name) + " = excluded." + quoted(c.name);
            });
            return insertSql() + " ON CONFLICT(" + quoted(Row::kKey) + ") DO UPDATE SET " + set;
        }();
        write(sql, row);
    }

    // Plain insert: an existing key raises a constraint error.
    void insert(const Row& row) {
        static const std::string sql = insertSql();
        write(sql, row);
    }

    void deleteByKey(const std::string& key) {
        auto stmt = db_.prepare("DELETE FROM " + quoted(Row::kTable) + " WHERE " + quoted(Row::kKey) + " = ?1");
        stmt.bind(1, key);
        stmt.run();
    }

protected:
    AppDatabase& db_;

    static std::string selectSql() {
        static const std::string sql = "SELECT " + columnList<Row>() + " FROM " + quoted(Row::kTable);
        return sql;
    }

    // Runs `sql` with ?1 bound to `param` (when given) and reads every row.
    std::vector<Row> query(const std::string& sql, const std::optional<std::string>& param) {
        auto stmt = db_.prepare(sql);
        if (param) stmt.bind(1, *param);
        std::vector<Row> rows;
        while (stmt.step()) rows.push_back(read(stmt));
        return rows;
    }

    // At most one row; several raise AmbiguousReferenceError.
    std::optional<Row> single(const std::string& sql, const std::string& param) {
        auto rows = query(sql + " LIMIT 2", param);
        if (rows.size() > 1) throw AmbiguousReferenceError(ambiguityMessage(Row::kTable, param));
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }

    static Row read(const Statement& stmt) {
        Row row;
        int index = 0;
        Row::forEachColumn(row, [&](const Column&, auto& member) { readColumn(stmt, index++, member); });
        return row;
    }

private:
    static std::string insertSql() {
        std::string params;
        for (int i = 1; i <= columnCount<Row>(); ++i) params += (i > 1 ? ", ?" : "?") + std::to_string(i);
        return "INSERT INTO " + quoted(Row::kTable) + " (" + columnList<Row>() + ") VALUES (" + params + ")";
    }

    void write(const std::string& sql, const Row& row) {
        auto stmt = db_.prepare(sql);
        int index = 1;
        Row::forEachColumn(row, [&](const Column&, const auto& member) { stmt.bind(index++, member); });
        stmt.run();
    }

    static void readColumn(const Statement& s, int i, std::string& out) { out = s.text(i); }
    static void readColumn(const Statement& s, int i, std::int64_t& out) { out = s.integer(i); }
    static void readColumn(const Statement& s, int i, bool& out) { out = s.integer(i) != 0; }
    template <class T>
    static void readColumn(const Statement& s, int i, std::optional<T>& out) {
        if (s.isNull(i)) {
            out.reset();
            return;
        }
        T value{};
        readColumn(s, i, value);
        out = std::move(value);
    }
};

}  // namespace lumarest
