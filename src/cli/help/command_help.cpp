/*
 * Supplies the sorted list of command names and the summary and usage text of each command. The
 * names come from commands(), the texts from the table here, so a command missing from the table
 * is still listed and gets a generic usage. For commands with sub-commands the usage is generated
 * from the same tables that drive them. Completion parses these usage texts, so rewording one can
 * change what the shell offers.
 */
#include "cli/help/command_help.h"

#include <algorithm>
#include <map>

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"

namespace lumarest {
namespace {

// commandNames appends this name to those of commands(); if that table held it too, it would be
// listed twice.
constexpr const char* kHelpCommand = "help";

// The help table: a new command adds its line here, with the usage text it
// prints when mistyped.
const std::map<std::string, CommandHelp>& helpTable() {
    // Filled on the first call and kept from then on, so the sub-command usages are generated only
    // once per run. Usage strings start with the program name after "uso:", which is the mark
    // completion looks for when it splits them into forms.
    static const std::map<std::string, CommandHelp> kHelp = {
        {"init",
         {"Ejecuta el arranque (inicio de mes, tarjetas, backup automático, categorías) e informa cada etapa",
          "uso: lumarest-cli [--data-dir DIR] init"}},
        {"list", {"Muestra las filas de una tabla, en texto separado por tabuladores o en JSON", kListUsage}},
        {"account", {"Crea, cambia o borra cuentas propias y de terceros", subcommandsUsage("account", accountSubcommands())}},
        {"card", {"Crea, cambia o borra tarjetas de crédito", subcommandsUsage("card", cardSubcommands())}},
        {"category", {"Crea, cambia o borra categorías", subcommandsUsage("category", categorySubcommands())}},
        {"tx", {"Registra o borra movimientos", subcommandsUsage("tx", txSubcommands())}},
        {"debt", {"Registra deudas y sus pagos o cobros", subcommandsUsage("debt", debtSubcommands())}},
        {"recurring",
         {"Crea, aplica o borra cargos recurrentes y planes de cuotas",
          subcommandsUsage("recurring", recurringSubcommands())}},
        {"key", {"Guarda, consulta o borra la API key de un proveedor del asistente", subcommandsUsage("key", keySubcommands())}},
        {"tool", {"Ejecuta una de las herramientas de solo lectura del asistente", kToolUsage}},
        {"config", {"Lee o cambia un ajuste", kConfigUsage}},
        {"mcp", {"Sirve las herramientas del asistente como servidor MCP por la entrada y salida estándar", kMcpUsage}},
        {"backup", {"Backups cifrados en un archivo local o en Google Drive", kBackupUsage}},
        {"sync", {"Sincroniza los datos con el archivo de la nube", kSyncUsage}},
        {"ask", {"Hace una pregunta al asistente y escribe la respuesta", kAskUsage}},
        {"import",
         {"Importa un extracto bancario (CSV, OFX/QFX o QIF) a una cuenta o tarjeta, o deshace una importación",
          subcommandsUsage("import", importSubcommands())}},
        {"export",
         {"Exporta movimientos a un CSV que la importación lee tal cual", subcommandsUsage("export", exportSubcommands())}},
        {"rule",
         {"Lista, crea o borra las reglas de categoría de las importaciones", subcommandsUsage("rule", ruleSubcommands())}},
        {kHelpCommand,
         {"Muestra el uso de un comando", "uso: lumarest-cli help [COMANDO] | lumarest-cli COMANDO --help"}},
    };
    return kHelp;
}

}  // namespace

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands()) names.push_back(name);
    names.emplace_back(kHelpCommand);
    // Sorting comes after the append, so that help takes its alphabetical place among the others.
    std::sort(names.begin(), names.end());
    return names;
}

// Does not fail on an unknown name. For "foo" the summary is empty and the usage reads "uso:
// lumarest-cli [--data-dir DIR] foo [ARGUMENTOS]". The entry is returned as a copy, so a caller
// may change it without touching the table.
CommandHelp helpOf(const std::string& command) {
    const auto& table = helpTable();
    if (const auto found = table.find(command); found != table.end()) return found->second;
    return {.summary = {}, .usage = "uso: lumarest-cli [--data-dir DIR] " + command + " [ARGUMENTOS]"};
}

}  // namespace lumarest
