/*
 * Lists stored tables generically: forEachTable supplies each row type, and the one whose name
 * matches is read on the worker and turned into JSON.
 */
#include "application/queries/table_listing.h"

#include "application/ledger/ledger_worker.h"
#include "data/database/daos/daos.h"
#include "data/database/row_json.h"

namespace lumarest {
namespace {

// The order each table is listed in: the repository's where it has one.
template <class Row>
std::string_view listOrder() {
    if constexpr (std::is_same_v<Row, TransactionsRow>) return TransactionDao::kNewestFirst;
    else if constexpr (std::is_same_v<Row, CategoriesRow>) return "\"label\" ASC";
    else if constexpr (std::is_same_v<Row, MonthFlagsRow> || std::is_same_v<Row, ConfigRow>) return {};
    else return "rowid";
}

}  // namespace

std::vector<std::string> ledgerTableNames() {
    std::vector<std::string> names;
    forEachTable([&]<class Row>() { names.emplace_back(Row::kTable); });
    return names;
}

std::optional<TableListing> listLedgerTable(LedgerWorker& worker, std::string_view table) {
    std::optional<TableListing> listing;
    forEachTable([&]<class Row>() {
        // An unknown name returns here for every table, so the listing stays empty and no job is
        // submitted.
        if (Row::kTable != table) return;
        listing.emplace();
        // A default row serves only to walk the columns; its values are ignored.
        Row shape;
        Row::forEachColumn(shape, [&](const Column& column, auto&) { listing->fields.emplace_back(column.field); });
        // Waiting on the result keeps the locals captured by reference alive until the job has
        // finished.
        listing->rows = worker.submitRead([&] {
            nlohmann::ordered_json rows = nlohmann::ordered_json::array();
            for (const auto& row : TableDao<Row>(worker.database()).selectAll(listOrder<Row>())) rows.push_back(rowToJson(row));
            return rows;
        }).get();
    });
    return listing;
}

}  // namespace lumarest
