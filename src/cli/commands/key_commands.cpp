// lumarest-cli key set|remove|status PROVIDER: the model providers' API keys
// in the platform's secure store.

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "application/providers/app_container.h"
#include "application/secrets/secure_api_key_store.h"
#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "cli/secret_input.h"
#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

// Far beyond any provider's key; a bigger input is a file given by mistake.
constexpr std::size_t kLongestKey = 16 * 1024;

// Gives back the first argument only if it is one of the keyed provider types, so the callers can
// pass it straight to the key store. Reading position 0 cannot fail, since each entry in the table
// below demands one positional. Ollama has its own message because it is a known provider without
// a key.
std::string providerTypeOf(LedgerCommand& cmd) {
    const std::string& name = cmd.positional(0);
    const auto& keyed = SecureApiKeyStore::kKeyedProviderTypes;
    if (std::find(keyed.begin(), keyed.end(), name) != keyed.end()) return name;
    if (name == "ollama") throw UsageError("Ollama no usa API key.");
    throw UsageError("Proveedor desconocido: " + name + " (gemini|anthropic|openai)");
}

// Exit status 1 when the secure store was not reached (its notice is on stderr already).
int finishSecretCommand(LedgerCommand& cmd, const std::string& doneLine, const char* notDoneLine) {
    // Has to be asked after the store operation, as it reports whether that access missed the
    // platform's store.
    if (cmd.container().secretStoreProvider().missedPlatformStore()) {
        std::cerr << notDoneLine << "\n";
        return 1;
    }
    std::cout << doneLine << "\n";
    return 0;
}

// Reads the key and refuses it before anything is stored. The order counts: trimming first means a
// newline at the end of piped input is dropped, while one in the middle is caught as a control
// character.
std::string typedKey(const std::string& providerType) {
    std::string typed;
    try {
        typed = readSecretFromStdin("API key de " + providerType + ": ", kLongestKey);
    } catch (const std::length_error&) {
        throw RefusedArgument("La API key es demasiado larga; no se guardó nada.");
    }
    const std::string key(trimmedText(typed));
    if (key.empty()) throw RefusedArgument("No se recibió ninguna API key por la entrada estándar; no se guardó nada.");
    // The unsigned parameter keeps bytes from 0x80 up out of the "< 0x20" test; as signed chars
    // they would be negative and count as control characters.
    const bool control = std::any_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (control) throw RefusedArgument("La API key contiene caracteres de control; no se guardó nada.");
    return key;
}

// The provider is checked before the key is read, so a mistyped name fails without asking for a
// secret.
int setKey(LedgerCommand& cmd) {
    const std::string providerType = providerTypeOf(cmd);
    const std::string key = typedKey(providerType);
    cmd.container().secureApiKeyStoreProvider().set(providerType, key);
    return finishSecretCommand(cmd, "API key de " + providerType + " guardada.", "La API key no quedó guardada.");
}

int removeKey(LedgerCommand& cmd) {
    const std::string providerType = providerTypeOf(cmd);
    cmd.container().secureApiKeyStoreProvider().remove(providerType);
    return finishSecretCommand(cmd, "API key de " + providerType + " borrada.", "La API key no se borró.");
}

// Prints only whether a key exists, not the key. Finding none is still a valid answer with status
// 0; status 1 means the store could not be consulted.
int keyStatus(LedgerCommand& cmd) {
    const std::string providerType = providerTypeOf(cmd);
    const bool stored = cmd.container().secureApiKeyStoreProvider().get(providerType).has_value();
    return finishSecretCommand(cmd, providerType + (stored ? ": API key guardada" : ": sin API key"),
                               "No se pudo saber si hay una API key guardada.");
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const SubcommandTable& keySubcommands() {
    static const SubcommandTable kSubcommands = {
        {"set", {.usage = "key set gemini|anthropic|openai   (la clave se lee de la entrada estándar)",
                 .positionals = 1, .run = setKey}},
        {"remove", {.usage = "key remove gemini|anthropic|openai", .positionals = 1, .run = removeKey}},
        {"status", {.usage = "key status gemini|anthropic|openai", .positionals = 1, .run = keyStatus}},
    };
    return kSubcommands;
}

int keyCommand(CliContext& context) { return runSubcommand(context, "key", keySubcommands()); }

}  // namespace lumarest
