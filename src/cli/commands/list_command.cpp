#include <ostream>

#include "application/providers/app_container.h"
#include "application/queries/table_listing.h"
#include "cli/commands/commands.h"
#include "cli/json_text.h"
#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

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

    const auto listing = listLedgerTable(context.container.ledgerWorkerProvider(), table);
    if (!listing) throw UsageError("Tabla desconocida: " + table);

    if (json) {
        context.out << jsonText(listing->rows) << "\n";
        return 0;
    }
    // Text: a header of field names, then one tab-separated line per row.
    std::string header;
    for (const auto& field : listing->fields) header += (header.empty() ? "" : "\t") + field;
    context.out << header << "\n";
    for (const auto& row : listing->rows) {
        std::string line;
        for (const auto& [key, value] : row.items()) line += (line.empty() ? "" : "\t") + textCell(value);
        context.out << line << "\n";
    }
    return 0;
}

}  // namespace lumarest
