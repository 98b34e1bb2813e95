/*
 * Parses the arguments of a grouped command and runs the chosen sub-command. runSubcommand finds
 * the table entry, sorts the arguments into positionals, options and flags, checks them against
 * that entry and hands them to its function inside a LedgerCommand, whose typed readers convert
 * values only when asked. Two kinds of error part ways here: RefusedArgument becomes a message and
 * status 1, while UsageError travels on to the caller with the usage line added.
 */
#include "cli/commands/ledger_command.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "domain/usecases/common/text.h"
#include "domain/usecases/common/typed_input.h"

namespace lumarest {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The ledger stores only UTF-8 (its JSON exports could not carry anything else),
// so text that is not is refused before the operation starts.
void refuseMalformedText(const std::vector<std::string>& positionals, const std::map<std::string, std::string>& options) {
    // Flags are not checked, since they were accepted only by matching a known name. The same
    // holds for the option names quoted in the message.
    for (const auto& positional : positionals)
        if (!isValidUtf8(positional)) throw RefusedArgument("El identificador o nombre dado no es texto UTF-8 válido");
    for (const auto& [name, value] : options)
        if (!isValidUtf8(value)) throw RefusedArgument("El valor de --" + name + " no es texto UTF-8 válido");
}

}  // namespace

std::string subcommandsUsage(const std::string& group, const SubcommandTable& subcommands) {
    std::string usage = "uso de " + group + ":";
    for (const auto& [name, subcommand] : subcommands) usage += "\n  lumarest-cli [--data-dir DIR] " + subcommand.usage;
    return usage;
}

// Wraps the shared generator so that each id is noted before it is returned, which is what
// lastDrawnId relies on. The lambda holds its own share of the list, so it does not depend on this
// object's address. drawn_ is declared before newId_ and is thus ready when captured.
LedgerCommand::LedgerCommand(CliContext& context, std::vector<std::string> positionals,
                             std::map<std::string, std::string> options, std::set<std::string> flags)
    : context_(context), positionals_(std::move(positionals)), options_(std::move(options)), flags_(std::move(flags)),
      newId_([drawn = drawn_, generate = context.container.idGeneratorProvider()] {
          drawn->push_back(generate());
          return drawn->back();
      }) {}

// An option typed with an empty value gives an empty string, which is not the same as nullopt for
// one that was not typed.
std::optional<std::string> LedgerCommand::option(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LedgerCommand::trimmedOption(const std::string& name) const {
    const auto text = option(name);
    if (!text) return std::nullopt;
    return std::string(trimmedText(*text));
}

std::optional<Money> LedgerCommand::amountOption(const std::string& name) const {
    return typedOption(name, parseTypedAmount, DomainFailure::invalidAmount());
}

std::optional<int> LedgerCommand::dayOption(const std::string& name) const {
    return typedOption(name, parseTypedInteger, DomainFailure::invalidBillingDay());
}

// Unlike amounts and days, a bad date is a UsageError, so the user also sees the usage line.
std::optional<DateOnly> LedgerCommand::dateOption(const std::string& name) const {
    const auto text = option(name);
    if (!text) return std::nullopt;
    const auto date = parseTypedDate(*text);
    if (!date) throw UsageError("Fecha inválida: " + *text + " (usa AAAA-MM-DD)");
    return date;
}

std::optional<std::string> LedgerCommand::colorOption(const std::string& name) const {
    auto text = option(name);
    if (!text) return std::nullopt;
    // The size test comes first and protects the two accesses after it. "#1A2b3C" passes and is
    // returned as "#1a2b3c"; "#abc" is refused.
    const bool valid = text->size() == 7 && (*text)[0] == '#' &&
                       std::all_of(text->begin() + 1, text->end(), isHexDigit);
    if (!valid) throw UsageError("Color inválido: " + *text + " (usa #rrggbb)");
    for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int LedgerCommand::refuse(const DomainFailure& failure) {
    std::cerr << failure.message() << "\n";
    return 1;
}

int runSubcommand(CliContext& context, const std::string& group, const SubcommandTable& subcommands) {
    const auto& args = context.args;
    const auto found = args.empty() ? subcommands.end() : subcommands.find(args[0]);
    if (found == subcommands.end()) throw UsageError(subcommandsUsage(group, subcommands));
    const Subcommand& subcommand = found->second;
    // Only builds the error; each place that uses it has to throw it.
    const auto misuse = [&](const std::string& what) { return UsageError(what + "\nuso: lumarest-cli " + subcommand.usage); };

    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" marks an option, so "-5" is a positional.
        if (arg.rfind("--", 0) != 0) {
            positionals.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        const auto known = [&](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        if (known(subcommand.flags)) {
            flags.insert(name);
        } else if (known(subcommand.options)) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with "--", and ++i keeps the loop from reading it again. A second value for the same
            // option is refused, whereas repeating a flag changes nothing.
            if (i + 1 >= args.size()) throw misuse("Falta el valor de " + arg);
            if (!options.emplace(name, args[++i]).second) throw misuse("Opción repetida: " + arg);
        } else {
            throw misuse("Opción desconocida: " + arg);
        }
    }
    // With one positional and one optional positional, one or two arguments pass, and none or
    // three are refused.
    if (positionals.size() < subcommand.positionals ||
        positionals.size() > subcommand.positionals + subcommand.optionalPositionals)
        throw misuse("Número de argumentos incorrecto");
    for (const auto& name : subcommand.required)
        if (!options.count(name)) throw misuse("Falta la opción --" + name);

    try {
        // Must come before the moves on the next line, which hand the contents over to the
        // command.
        refuseMalformedText(positionals, options);
        LedgerCommand command(context, std::move(positionals), std::move(options), std::move(flags));
        return subcommand.run(command);
    } catch (const RefusedArgument& refused) {
        std::cerr << refused.what() << "\n";
        return 1;
    } catch (const UsageError& mistake) {
        throw misuse(mistake.what());  // a value typed wrongly: show how it is typed
    }
}

// Puts an empty name in front so that runSubcommand, which takes args[0] as the sub-command, finds
// the "" entry: "statement.csv" becomes "", "statement.csv". This is done on a copy, leaving the
// caller's arguments as they were. No arguments at all go straight through and end in the group's
// usage.
int runSubcommandOrMain(CliContext& context, const std::string& group, const SubcommandTable& subcommands) {
    if (context.args.empty() || subcommands.count(context.args[0])) return runSubcommand(context, group, subcommands);
    CliContext main = context;
    main.args.insert(main.args.begin(), "");
    return runSubcommand(main, group, subcommands);
}

}  // namespace lumarest
