#include <exception>
#include <iostream>
#include <optional>

#include "application/providers/app_container.h"
#include "cli/commands/commands.h"
#include "cli/error_message.h"
#include "platform/data_directory.h"
#include "platform/keychain/keychain_secret_store.h"

namespace {

constexpr const char* kUsage =
    "uso: lumarest-cli [--data-dir DIR] COMANDO [ARGUMENTOS]\n"
    "comandos: init, list TABLA [--json]\n"
    "          account, card, category, tx, debt, recurring, key, backup (cada uno sin argumentos muestra su uso)\n"
    "          tool NOMBRE ['ARGUMENTOS-JSON'] | tool --list, config get|set CLAVE [VALOR], mcp\n"
    "          ask 'PREGUNTA', sync [--keep-local|--keep-remote]\n"
    "          import ARCHIVO --account NOMBRE|--card NOMBRE [...], import undo [LOTE],\n"
    "          export ARCHIVO --format csv [...], rule list|add|remove\n";

// The sign-in address is printed first: on a machine without a browser (over
// SSH) the user opens it elsewhere, so failing to start one is not an error.
bool printAndOpenInBrowser(const std::string& url) {
    std::cout << "Abre esta dirección en el navegador para autorizar a Lumarest:\n" << url << std::endl;
    lumarest::openInSystemBrowser(url);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumarest;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> dataDir;
    if (args.size() >= 2 && args[0] == "--data-dir") {
        dataDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || !commands().count(args[0])) {
        std::cerr << (args.empty() ? "" : "Comando desconocido: " + args[0] + "\n") << kUsage;
        return 2;
    }
    const auto command = commands().at(args[0]);
    args.erase(args.begin());
    try {
        AppContainer container({.dataDirectory = resolveDataDirectory(dataDir),
                                .secretStore = std::make_shared<KeychainSecretStore>(),
                                .openBrowser = printAndOpenInBrowser});
        CliContext context{args, container, std::cout};
        return command(context);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << errorMessage(e) << "\n";
        return 1;
    }
}
