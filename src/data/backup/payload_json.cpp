/*
 * Turns the backup's tables into JSON text and back. Both writers share writePayload() for the
 * frame and the append functions for values: encodePayload() takes rows from memory,
 * streamPayload() straight from database statements in pieces. Reading runs nlohmann's SAX parser
 * over PayloadSax, which builds one row at a time, has readRow() check it and hands it to the
 * caller's sink; decodePayload() is that same path with a sink that collects rows. Column lists
 * come from each Row's forEachColumn, so both directions follow one description.
 */
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "data/backup/backup_payload.h"
#include "data/database/app_database.h"
#include "data/database/database_error.h"
#include "data/database/tables/table_sql.h"
#include "domain/failures/backup_exceptions.h"
#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

// Dates are valid within 100,000,000 days of the epoch (as in ECMAScript and
// Dart): a wider figure is no moment, and would overflow when scaled.
constexpr std::int64_t kMaxMillis = 8'640'000'000'000'000;

// The cast matters where char is signed: a byte of 0x80 or more would otherwise be negative and
// count as a control character.
bool needsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// ASCII text is escaped here exactly as nlohmann::json escapes it; any other
// text goes through nlohmann::json itself, which also writes invalid UTF-8
// (left by another SQLite client) as U+FFFD instead of throwing.
void appendString(std::string& out, std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    // `start` marks the first character not yet copied, so plain runs are appended whole. For
    // `a"b` the loop appends `a` and then the escaped quote, and the append after it adds `b`.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text[i])) continue;
        out.append(text, start, i - start);
        start = i + 1;
        switch (text[i]) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(text[i]));
                out += escaped;
            }
        }
    }
    out.append(text, start, text.size() - start);
    out += '"';
}

void appendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Timestamps are stored in seconds and written in milliseconds: 1,700,000,000 becomes
// 1,700,000,000,000. The range is tested before scaling, so the product cannot overflow, and a
// figure outside it throws instead of reaching the backup.
void appendValue(std::string& out, std::string_view table, const Column& column, std::int64_t value) {
    if (column.kind == Column::Kind::timestamp) {
        if (value > kMaxMillis / 1000 || value < -kMaxMillis / 1000)
            throw StoredDataError("Dato dañado en " + std::string(table) + ": " + std::string(column.name) +
                                  " fuera de rango (" + std::to_string(value) + ")");
        value *= 1000;
    }
    appendInteger(out, value);
}
void appendValue(std::string& out, std::string_view, const Column&, bool value) { out += value ? "true" : "false"; }
void appendValue(std::string& out, std::string_view, const Column&, std::string_view value) { appendString(out, value); }

// The separator is "{" before a row's first member and "," before the others, so it also opens the
// object. The field name is written as it is, so it must not need escaping.
void appendMemberName(std::string& out, char separator, const Column& column) {
    out += separator;
    out += '"';
    out += column.field;
    out += "\":";
}

template <class Row>
void appendRow(std::string& out, const Row& row) {
    char separator = '{';
    Row::forEachColumn(row, [&](const Column& column, const auto& value) {
        appendMemberName(out, separator, column);
        separator = ',';
        // An absent optional is written as null instead of being left out, so every row has all of
        // its members.
        if constexpr (detail::IsOptional<std::decay_t<decltype(value)>>::value) {
            if (value) appendValue(out, Row::kTable, column, *value);
            else out += "null";
        } else {
            appendValue(out, Row::kTable, column, value);
        }
    });
    out += '}';
}

// The value of column `index` of the statement's current row, read as the
// row record's member of type T would hold it (TableDao::read).
template <class T>
auto columnValue(const Statement& stmt, int index) {
    if constexpr (std::is_same_v<T, std::string>) return stmt.text(index);
    else if constexpr (std::is_same_v<T, bool>) return stmt.integer(index) != 0;
    else return stmt.integer(index);
}

// The same text as appendRow gives for the row that TableDao would read.
template <class Row>
void appendStatementRow(std::string& out, const Statement& stmt) {
    // forEachColumn needs a row to visit, but only the types of its members are used here; the
    // values come from the statement.
    static const Row shape{};
    char separator = '{';
    // Columns are read by position, so the SELECT must list them in forEachColumn's order;
    // streamPayload() builds it with columnList<Row>().
    int index = 0;
    Row::forEachColumn(shape, [&](const Column& column, const auto& member) {
        appendMemberName(out, separator, column);
        separator = ',';
        using Value = std::decay_t<decltype(member)>;
        if constexpr (detail::IsOptional<Value>::value) {
            if (stmt.isNull(index)) out += "null";
            else appendValue(out, Row::kTable, column, columnValue<typename detail::IsOptional<Value>::Inner>(stmt, index));
        } else {
            appendValue(out, Row::kTable, column, columnValue<Value>(stmt, index));
        }
        ++index;
    });
    out += '}';
}

// The payload's frame, table by table: `writeRows<Row>(out)` appends that
// table's rows, comma-separated.
template <class WriteRows>
void writePayload(std::string& out, WriteRows&& writeRows) {
    char separator = '{';
    forEachTable([&]<class Row>() {
        out += separator;
        separator = ',';
        out += '"';
        out += Row::kTable;
        out += "\":[";
        // Row appears in no argument, so it cannot be deduced and has to be named in the call.
        writeRows.template operator()<Row>(out);
        out += ']';
    });
    out += '}';
}

// Reads one row object member by member, failing with the row's place.
class RowReader {
public:
    // Keeps a reference to the row and a view of the table's name, so both must outlive the
    // reader.
    RowReader(const nlohmann::json& row, std::string_view table, std::size_t index)
        : row_(row), table_(table), index_(index) {}

    void read(const Column& column, std::string& out) const {
        const auto* value = find(column);
        if (!value || !value->is_string()) fail(column, "un texto");
        out = value->get_ref<const std::string&>();
    }
    void read(const Column& column, bool& out) const {
        const auto* value = find(column);
        if (!value || !value->is_boolean()) fail(column, "true ni false");
        out = value->get<bool>();
    }
    void read(const Column& column, std::int64_t& out) const {
        const auto* value = find(column);
        if (column.kind == Column::Kind::timestamp) {
            // Back to the seconds that the database holds; the division drops the rest, so 1,999
            // milliseconds become 1.
            out = readMillis(column, value) / 1000;
            return;
        }
        out = readInteger(column, value, "un número entero");
    }
    template <class T>
    void read(const Column& column, std::optional<T>& out) const {
        // A missing member and a null both read as no value. Anything else goes to the overload
        // for the plain type, so a wrong type still fails.
        const auto* value = find(column);
        if (!value || value->is_null()) {
            out.reset();
            return;
        }
        T present{};
        read(column, present);
        out = std::move(present);
    }

private:
    const nlohmann::json* find(const Column& column) const {
        const auto it = row_.find(column.field);
        return it == row_.end() ? nullptr : &*it;
    }

    // Numbers with a fraction or exponent are refused, even 1.0, as the parser holds them as
    // floating point. An unsigned figure above the signed maximum is refused too, because
    // converting it would change its value.
    std::int64_t readInteger(const Column& column, const nlohmann::json* value, std::string_view expected) const {
        if (!value || !value->is_number_integer() ||
            (value->is_number_unsigned() &&
             value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            fail(column, expected);
        return value->get<std::int64_t>();
    }

    // Milliseconds, given as a number or as an ISO 8601 date-time.
    std::int64_t readMillis(const Column& column, const nlohmann::json* value) const {
        constexpr std::string_view expected = "una fecha (milisegundos o ISO 8601)";
        std::optional<std::int64_t> millis;
        if (value && value->is_string()) millis = parseIsoMillis(value->get_ref<const std::string&>());
        else millis = readInteger(column, value, expected);
        // Applies to both forms, and also catches a text that parseIsoMillis could not read.
        if (!millis || *millis > kMaxMillis || *millis < -kMaxMillis) fail(column, expected);
        return *millis;
    }

    // Rows are counted from 0 in the code and from 1 in the message.
    [[noreturn]] void fail(const Column& column, std::string_view expected) const {
        throw BackupFormatException("Fila " + std::to_string(index_ + 1) + " de «" + std::string(table_) + "»: «" +
                                    std::string(column.field) + "» falta o no es " + std::string(expected));
    }

    const nlohmann::json& row_;
    std::string_view table_;
    std::size_t index_;
};

template <class Row>
Row readRow(const nlohmann::json& object, std::size_t index) {
    if (!object.is_object())
        throw BackupFormatException("Fila " + std::to_string(index + 1) + " de «" + std::string(Row::kTable) +
                                    "»: no es un objeto");
    const RowReader reader(object, Row::kTable, index);
    Row row;
    // `member` has the column's own type, which selects the matching read() overload. The first
    // bad column throws, so a row is returned complete or not at all.
    Row::forEachColumn(row, [&](const Column& column, auto& member) { reader.read(column, member); });
    return row;
}

constexpr int kMaxDepth = 64;

// Reads the payload as the parser meets it, holding one row at a time: the
// rows of each table's list are built as small documents, checked by
// RowReader and handed on. Members other than the nine tables are passed over.
class PayloadSax {
public:
    PayloadSax(const PayloadTableStarts& tableStarts, const PayloadRowSink& sink)
        : tableStarts_(tableStarts), sink_(sink) {}

    // The parser would stop on a false result. These callbacks report errors by throwing and
    // otherwise return true.
    bool null() { return scalar(nullptr); }
    bool boolean(bool value) { return scalar(value); }
    bool number_integer(std::int64_t value) { return scalar(value); }
    bool number_unsigned(std::uint64_t value) { return scalar(value); }
    bool number_float(double value, const std::string&) { return scalar(value); }
    bool string(std::string& value) { return scalar(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return true; }  // JSON text has none

    // One key is enough for all levels: place() or the table lookup uses it as soon as its value
    // begins, before a nested key can replace it.
    bool key(std::string& name) {
        if (skipping_) return true;
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t) { return open(nlohmann::json::object()); }
    bool start_array(std::size_t) { return open(nlohmann::json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // Throwing here ends the parse with the backup's own exception, in place of the library's
        // message.
        throw BackupFormatException("El contenido del backup no es JSON válido");
    }

private:
    // Depths: 1 inside the payload object, 2 inside a table's list, 3 and more inside a row.
    bool scalar(nlohmann::json value) {
        if (skipping_) return true;
        if (depth_ == 0) throw BackupFormatException("El contenido del backup no es un objeto JSON");
        if (depth_ == 1) {
            if (const auto table = tableNamed(key_)) {
                // A null table is treated as an empty list: the caller hears that it starts, and
                // no rows follow.
                if (!value.is_null()) notAList(*table);
                tableStarts_(kTables[*table]);
            }
        } else if (depth_ == 2) {
            notAnObject();
        } else {
            place(std::move(value));
        }
        return true;
    }

    bool open(nlohmann::json empty) {
        // Tested before the skipping branch, so the limit holds for ignored members as well.
        // Sixty-four nested containers pass and the next one throws.
        if (depth_ >= kMaxDepth)
            throw BackupFormatException("El contenido del backup anida más de " + std::to_string(kMaxDepth) +
                                        " niveles");
        const bool isArray = empty.is_array();
        if (skipping_) {
        } else if (depth_ == 0) {
            if (isArray) throw BackupFormatException("El contenido del backup no es un objeto JSON");
        } else if (depth_ == 1) {
            const auto table = tableNamed(key_);
            if (table && !isArray) notAList(*table);
            if (table) {
                table_ = *table;
                rowIndex_ = 0;
                tableStarts_(kTables[*table]);
            } else {
                // Passes over everything until close() comes back to this depth. For an unknown
                // member `[[1]]`, skipTo_ is 1, the depth rises to 3, and the skip ends when it
                // returns to 1.
                skipping_ = true;
                skipTo_ = depth_;
            }
        } else if (depth_ == 2) {
            if (isArray) notAnObject();
            row_ = std::move(empty);
            // Starts the stack afresh for each row, which is why close() need not pop the row's
            // own object.
            open_ = {&row_};
        } else {
            open_.push_back(place(std::move(empty)));
        }
        ++depth_;
        return true;
    }

    // depth_ is lowered first, so 2 means that a row's object has just ended and the row is
    // complete; above 2, a container nested in the row has ended.
    bool close() {
        --depth_;
        if (skipping_) {
            if (depth_ == skipTo_) skipping_ = false;
        } else if (depth_ == 2) {
            emitRow();
        } else if (depth_ > 2) {
            open_.pop_back();
        }
        return true;
    }

    // Adds a value to the innermost open container and returns where it now lives. Those pointers
    // stay valid on the stack because a container gains members only while it is innermost, when
    // no pointer to one of its children is in use. A repeated key in an object keeps its last
    // value.
    nlohmann::json* place(nlohmann::json value) {
        auto& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        auto& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }

    // Turns the table number known at run time into a Row type by counting through forEachTable
    // until it matches.
    void emitRow() {
        std::size_t index = 0;
        forEachTable([&]<class Row>() {
            if (index++ == table_) sink_(PayloadRow(readRow<Row>(row_, rowIndex_)));
        });
        ++rowIndex_;
    }

    static std::optional<std::size_t> tableNamed(std::string_view name) {
        for (std::size_t i = 0; i < std::size(kTables); ++i)
            if (kTables[i] == name) return i;
        return std::nullopt;
    }
    [[noreturn]] static void notAList(std::size_t table) {
        throw BackupFormatException("«" + std::string(kTables[table]) + "» no es una lista de filas");
    }
    [[noreturn]] void notAnObject() const {
        throw BackupFormatException("Fila " + std::to_string(rowIndex_ + 1) + " de «" + std::string(kTables[table_]) +
                                    "»: no es un objeto");
    }

    // Must keep the order of forEachTable, because emitRow() uses a position in this list to
    // choose the Row type; a swap would read rows as another table's.
    static constexpr std::string_view kTables[] = {
        TransactionsRow::kTable,     AccountsRow::kTable,           CardsRow::kTable,
        DebtsRow::kTable,            CategoriesRow::kTable,         RecurringChargesRow::kTable,
        InstallmentHistoryRow::kTable, MonthFlagsRow::kTable,       ConfigRow::kTable};

    // Both callbacks are held by reference, so they must outlive the parse.
    const PayloadTableStarts& tableStarts_;
    const PayloadRowSink& sink_;
    int depth_ = 0;
    bool skipping_ = false;
    int skipTo_ = 0;
    std::string key_;
    std::size_t table_ = 0, rowIndex_ = 0;
    nlohmann::json row_;
    std::vector<nlohmann::json*> open_;  // the row's containers being filled, innermost last
};

}  // namespace

std::string encodePayload(const BackupPayload& payload) {
    std::string out;
    // An estimate that saves reallocations; the text may grow past it.
    out.reserve(256 + payload.rows<TransactionsRow>().size() * 320);
    writePayload(out, [&]<class Row>(std::string& text) {
        bool first = true;
        for (const auto& row : payload.rows<Row>()) {
            if (!first) text += ',';
            first = false;
            appendRow(text, row);
        }
    });
    return out;
}

// `text` is `out` itself, so each piece carries whatever frame and rows have gathered since the
// last one. Pieces break only after a complete row and may exceed kPayloadPieceSize by what the
// last row added. `rowsRead` is told after each full piece, not after the final one, so the full
// count is the return value.
std::uint64_t streamPayload(AppDatabase& db, const PayloadSink& sink, const PayloadRowsRead& rowsRead) {
    std::string out;
    out.reserve(kPayloadPieceSize + 4096);
    std::uint64_t rows = 0;
    writePayload(out, [&]<class Row>(std::string& text) {
        auto stmt = db.prepare("SELECT " + columnList<Row>() + " FROM " + quoted(Row::kTable));
        // Set once per table and not per piece, so the comma between two rows is still written
        // when a piece ended between them.
        bool first = true;
        while (stmt.step()) {
            if (!first) text += ',';
            first = false;
            appendStatementRow<Row>(text, stmt);
            ++rows;
            if (text.size() >= kPayloadPieceSize) {
                sink(text);
                text.clear();
                if (rowsRead) rowsRead(rows);
            }
        }
    });
    // The remainder, which holds at least the closing brace.
    sink(out);
    return rows;
}

BackupPayload decodePayload(std::string_view json) {
    std::istringstream text{std::string(json)};
    return decodePayload(text);
}

BackupPayload decodePayload(std::istream& json) {
    BackupPayload payload;
    readPayload(
        json,
        [&](std::string_view table) {
            // Clearing when a table starts means that a table listed twice keeps only its last
            // list.
            forEachTable([&]<class Row>() {
                if (Row::kTable == table) payload.rows<Row>().clear();
            });
        },
        [&](PayloadRow&& row) {
            // The variant's type selects the table's own list, and the row is moved into it.
            std::visit([&]<class Row>(Row& r) { payload.rows<Row>().push_back(std::move(r)); }, row);
        });
    return payload;
}

// Rows reach `sink` while later text is still unread, so an exception may come after many were
// delivered; a caller that stores them must be able to undo that. A table missing from the text
// causes no call to `tableStarts`.
void readPayload(std::istream& text, const PayloadTableStarts& tableStarts, const PayloadRowSink& sink) {
    PayloadSax sax(tableStarts, sink);
    // The result is not needed, since PayloadSax throws on every failure instead of returning
    // false.
    nlohmann::json::sax_parse(text, &sax);
}

}  // namespace lumarest
