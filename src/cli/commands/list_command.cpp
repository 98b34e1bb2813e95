#include <ostream>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "cli/commands/commands.h"
#include "data/database/daos/daos.h"
#include "data/database/row_json.h"
#include "domain/usecases/common/text.h"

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

// Like the JSON, shows text that is not UTF-8 with U+FFFD in place of each malformed byte.
std::string textCell(const nlohmann::ordered_json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return withMalformedUtf8Replaced(value.get<std::string>());
    return jsonText(value);
}

}  // namespace

const char* const kListUsage = "uso: lumarest-cli list TABLA [--json]";

// lumarest-cli list TABLE [--json]
int listCommand(CliContext& context) {
    const auto& args = context.args;
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--json")) throw UsageError(kListUsage);
    const std::string& table = args[0];
    const bool json = args.size() == 2;

    std::optional<nlohmann::ordered_json> rows;
    auto& db = context.container.appDatabaseProvider();
    forEachTable([&]<class Row>() {
        if (Row::kTable != table) return;
        rows = context.container.ledgerWorkerProvider().submitRead([&] {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& row : TableDao<Row>(db).selectAll(listOrder<Row>())) list.push_back(rowToJson(row));
            return list;
        }).get();
    });
    if (!rows) throw UsageError("Tabla desconocida: " + table);

    if (json) {
        context.out << jsonText(*rows) << "\n";
        return 0;
    }
    // Text: a header of field names, then one tab-separated line per row.
    std::string header;
    forEachTable([&]<class Row>() {
        if (Row::kTable != table) return;
        Row row;
        Row::forEachColumn(row, [&](const Column& c, auto&) {
            header += (header.empty() ? "" : "\t") + std::string(c.field);
        });
    });
    context.out << header << "\n";
    for (const auto& row : *rows) {
        std::string line;
        for (const auto& [key, value] : row.items()) line += (line.empty() ? "" : "\t") + textCell(value);
        context.out << line << "\n";
    }
    return 0;
}

}  // namespace lumarest
