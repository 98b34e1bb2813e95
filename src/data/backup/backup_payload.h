#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "data/database/tables/tables.h"

namespace lumarest {

// The snapshot that backups and sync move: every row of the nine tables, each
// table in storage order. Its JSON form (payload_json.h) is an object with one
// array per table, keyed by table name, in the order of forEachTable.
struct BackupPayload {
    std::tuple<std::vector<TransactionsRow>, std::vector<AccountsRow>, std::vector<CardsRow>, std::vector<DebtsRow>,
               std::vector<CategoriesRow>, std::vector<RecurringChargesRow>, std::vector<InstallmentHistoryRow>,
               std::vector<MonthFlagsRow>, std::vector<ConfigRow>>
        tables;

    template <class Row>
    std::vector<Row>& rows() {
        return std::get<std::vector<Row>>(tables);
    }
    template <class Row>
    const std::vector<Row>& rows() const {
        return std::get<std::vector<Row>>(tables);
    }
    bool operator==(const BackupPayload&) const = default;
};

// The payload as compact JSON text, UTF-8. The same payload always gives the
// same bytes: members in column order, integers in decimal, text escaped as
// nlohmann::json escapes it, and invalid UTF-8 stored by another program
// written as U+FFFD rather than refused.
std::string encodePayload(const BackupPayload& payload);

class AppDatabase;
using PayloadSink = std::function<void(std::string_view)>;
// The rows read so far, told after each piece: what an export's progress counts.
using PayloadRowsRead = std::function<void(std::uint64_t rows)>;
inline constexpr std::size_t kPayloadPieceSize = 64 * 1024;

// The database's payload text, read row by row and handed to `sink` in pieces
// of about kPayloadPieceSize bytes: the same bytes as encoding what
// BackupDataSource::exportAllTables returns, without holding the rows. Call
// inside a ledger job, which makes the reads one snapshot. Returns the number of rows.
std::uint64_t streamPayload(AppDatabase& db, const PayloadSink& sink, const PayloadRowsRead& rowsRead = {});

// Reads a payload from its JSON text. A table that is absent or null is empty;
// a time stamp may be milliseconds or an ISO 8601 text. Throws
// BackupFormatException, naming the table, row and member in Spanish, when the
// text is not JSON or a required member is missing or of the wrong type.
BackupPayload decodePayload(std::string_view json);
BackupPayload decodePayload(std::istream& json);

// One row of any of the nine tables.
using PayloadRow = std::variant<TransactionsRow, AccountsRow, CardsRow, DebtsRow, CategoriesRow, RecurringChargesRow,
                                InstallmentHistoryRow, MonthFlagsRow, ConfigRow>;
using PayloadTableStarts = std::function<void(std::string_view table)>;
using PayloadRowSink = std::function<void(PayloadRow&&)>;

// Reads the payload's JSON text from `text` as it comes, holding one row at a
// time: `tableStarts` as each table's list (or null) begins, then `sink` with
// each of its rows, in order. A table named twice starts twice: its later list
// is the one that counts. Same rules and errors as decodePayload, and nesting
// past 64 levels is refused. Exceptions from `text`'s buffer pass through.
void readPayload(std::istream& text, const PayloadTableStarts& tableStarts, const PayloadRowSink& sink);

}  // namespace lumarest
