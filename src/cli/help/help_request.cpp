/*
 * Answers requests for help or for the version and builds the Spanish texts they print.
 * answerHelpRequest looks at the first argument, writes the matching text and returns an exit
 * status, or returns nullopt so that the caller goes on to run a command. Names and texts come
 * from commandNames() and helpOf(), so the lists follow that table. shortUsage serves both the
 * unknown name after "help" here and the caller's own usage errors.
 */
#include "cli/help/help_request.h"

#include <algorithm>
#include <ostream>

#include "cli/help/command_help.h"
#include "lumarest_version.h"

namespace lumarest {
namespace {

constexpr const char* kSynopsis = "uso: lumarest-cli [--data-dir DIR] COMANDO [ARGUMENTOS]";

bool isCommand(const std::string& name) {
    const auto names = commandNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string programHelp() {
    std::string text = std::string(kSynopsis) +
                       "\n     lumarest-cli help [COMANDO]\n     lumarest-cli --help | --version\n\n"
                       "Lumarest en la terminal: las mismas finanzas personales que la aplicación, sobre el\n"
                       "mismo archivo de datos.\n\nComandos:\n";
    const auto names = commandNames();
    // The longest name sets the column where summaries start. With names of 3 and 6 letters, width
    // is 6: the short one gets 6 - 3 + 2 = 5 spaces and the long one 2. As width is the maximum,
    // the unsigned subtraction below cannot wrap.
    std::size_t width = 0;
    for (const auto& name : names) width = std::max(width, name.size());
    for (const auto& name : names) {
        const std::string summary = helpOf(name).summary;
        // A command without a summary is listed by its name alone, with no trailing spaces.
        text += "  " + name + (summary.empty() ? "" : std::string(width - name.size() + 2, ' ') + summary) + "\n";
    }
    text +=
        "\nOpciones:\n"
        "  --data-dir DIR  carpeta del archivo de datos corvalune.sqlite (si no se da, la de\n"
        "                  LUMAREST_DATA_DIR o la carpeta de documentos del usuario)\n"
        "  --help          muestra esta ayuda y termina\n"
        "  --version       muestra la versión y termina\n\n"
        "«lumarest-cli help COMANDO» o «lumarest-cli COMANDO --help» muestra el uso de un comando.\n\n"
        "Estado de salida: 0 hecho; 1 la operación falló (el motivo va a la salida de errores);\n"
        "2 el comando está mal escrito; 3 sync encontró un conflicto.\n";
    return text;
}

void printCommandHelp(const std::string& command, std::ostream& out) {
    const CommandHelp help = helpOf(command);
    // An empty summary drops the heading and its blank line, so a command without an entry shows
    // just its generic usage.
    if (!help.summary.empty()) out << command << ": " << help.summary << "\n\n";
    out << help.usage << "\n";
}

}  // namespace

std::string shortUsage() {
    std::string list;
    for (const auto& name : commandNames()) list += (list.empty() ? "" : ", ") + name;
    return std::string(kSynopsis) + "\ncomandos: " + list + "\n«lumarest-cli --help» los describe.\n";
}

std::optional<int> answerHelpRequest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args[0];
    if (first == "--version") {
        out << "lumarest-cli " << kLumarestVersion << "\n" << kLumarestCopyrightNotice;
        return 0;
    }
    if (first == "--help") {
        out << programHelp();
        return 0;
    }
    if (first == "help") {
        if (args.size() == 1) {
            out << programHelp();
            return 0;
        }
        // Checked before printing because helpOf also returns a generic text for unknown names,
        // which would hide a typing mistake.
        if (!isCommand(args[1])) {
            err << "Comando desconocido: " << args[1] << "\n" << shortUsage();
            return 2;
        }
        printCommandHelp(args[1], out);
        return 0;
    }
    // COMMAND ... --help, wherever the option stands among the command's arguments.
    if (isCommand(first) && std::find(args.begin() + 1, args.end(), "--help") != args.end()) {
        printCommandHelp(first, out);
        return 0;
    }
    // An unknown first word ends up here even when followed by --help, and the caller reports it.
    return std::nullopt;
}

}  // namespace lumarest
