#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumarest {

class LedgerWorker;

// The ledger's tables as they are stored, for lumarest-cli list.

// The tables' names, in the schema's order.
std::vector<std::string> ledgerTableNames();

// One table's rows: the field names in column order, and each row as the row
// JSON (one member per column, keyed by field name; time stamps in
// milliseconds, booleans as true/false, NULL as null).
struct TableListing {
    std::vector<std::string> fields;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
};

// Every row of `table` in its list order (the repository's where it has one,
// else insertion order), read in one snapshot on the worker; nothing when
// `table` is none of the ledger's. Throws the database's errors.
std::optional<TableListing> listLedgerTable(LedgerWorker& worker, std::string_view table);

}  // namespace lumarest
