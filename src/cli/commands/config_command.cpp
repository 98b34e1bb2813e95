/*
 * Reads or stores one configuration value. The shape of the arguments is checked first, then the
 * key, and for a store also the value, so the repository is reached only with input that passed.
 * Both accesses go through the ledger worker, and a read waits for its result. Bad syntax and
 * unknown keys are thrown as UsageError; a missing or refused value goes to stderr with status 1.
 */
#include <iostream>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/settings/config_keys.h"
#include "cli/commands/commands.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

const char* const kConfigUsage = "uso: lumarest-cli config get CLAVE | lumarest-cli config set CLAVE VALOR";

namespace {

void requireKnownKey(const std::string& key) {
    for (auto known : configKeys())
        if (known == key) return;
    std::string list;
    for (auto known : configKeys()) list += (list.empty() ? "" : ", ") + std::string(known);
    throw UsageError("Clave de configuración desconocida: " + key + ". Claves: " + list + ".");
}

}  // namespace

// lumarest-cli config get KEY: the stored text (exit 1 when none is stored).
// lumarest-cli config set KEY VALUE: stores VALUE after checking it is allowed for KEY.
int configCommand(CliContext& context) {
    const auto& args = context.args;
    // The exact counts make args[1] and args[2] valid below. A value containing spaces has to be
    // quoted, or it counts as several arguments and is refused.
    const bool get = args.size() == 2 && args[0] == "get";
    const bool set = args.size() == 3 && args[0] == "set";
    if (!get && !set) throw UsageError(kConfigUsage);
    const std::string& key = args[1];
    requireKnownKey(key);
    auto& worker = context.container.ledgerWorkerProvider();
    auto& config = context.container.configRepositoryProvider();

    if (get) {
        const auto value = worker.submitRead([&] { return config.get(key); }).get();
        if (!value) {
            std::cerr << "No hay un valor guardado para " << key << ".\n";
            return 1;
        }
        context.out << *value << "\n";
        return 0;
    }
    const std::string& value = args[2];
    if (const auto refusal = configValueRefusal(key, value)) {
        std::cerr << *refusal << "\n";
        return 1;
    }
    worker.run([&] { config.set(key, value); });
    return 0;
}

}  // namespace lumarest
