#pragma once

// What the ledger commands (account, card, category, tx, debt, recurring)
// share: sub-command dispatch, options, arguments read as the forms read
// them, one ledger operation per command, and how outcomes are printed.
//
// Exit status: 0 done; 1 refused (the failure's Spanish message on stderr) or
// failed (a database error); 2 typed wrongly (usage on stderr).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/ledger/ledger_operation.h"
#include "application/providers/app_container.h"
#include "cli/cli_context.h"
#include "cli/commands/commands.h"
#include "domain/enums/enums.h"
#include "domain/failures/result.h"
#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// A value the user typed that the forms would refuse (an amount that is no
// number, a day that is no whole number): printed as the failure's message.
class RefusedArgument : public std::runtime_error {
public:
    explicit RefusedArgument(const DomainFailure& failure) : std::runtime_error(failure.message()) {}
    using std::runtime_error::runtime_error;
};

// One sub-command's parsed arguments and what it runs with.
class LedgerCommand {
public:
    LedgerCommand(CliContext& context, std::vector<std::string> positionals,
                  std::map<std::string, std::string> options, std::set<std::string> flags);

    const std::string& positional(std::size_t index) const { return positionals_.at(index); }
    std::size_t positionalCount() const { return positionals_.size(); }
    std::optional<std::string> option(const std::string& name) const;
    // The option's text with surrounding white space removed, as the forms trim names.
    std::optional<std::string> trimmedOption(const std::string& name) const;
    bool flag(const std::string& name) const { return flags_.count(name) > 0; }
    // Whether the option or flag was typed at all.
    bool given(const std::string& name) const { return options_.count(name) > 0 || flag(name); }

    // Typed options; absent when not given. Amounts are decimal numbers with a
    // point ("Monto inválido" otherwise: the sign is the operation's to judge);
    // days whole numbers; dates YYYY-MM-DD; colours #rrggbb (stored lower case).
    std::optional<Money> amountOption(const std::string& name) const;
    // The option read by `parse` (which gives an optional); `refusal` when it reads nothing.
    template <class Parse>
    auto typedOption(const std::string& name, Parse parse, const DomainFailure& refusal) const {
        const auto text = option(name);
        decltype(parse(*text)) value;
        if (!text) return value;
        value = parse(*text);
        if (!value) throw RefusedArgument(refusal);
        return value;
    }
    std::optional<int> dayOption(const std::string& name) const;
    std::optional<DateOnly> dateOption(const std::string& name) const;
    std::optional<std::string> colorOption(const std::string& name) const;
    // An enumeration value by its stored name ("own", "creditCharge", ...).
    template <class E>
    std::optional<E> enumOption(const std::string& name) const;

    AppContainer& container() { return context_.container; }
    std::ostream& out() { return context_.out; }
    // The shared id generator, remembering what it handed out.
    const IdGenerator& newId() const { return newId_; }
    const std::vector<std::string>& drawnIds() const { return *drawn_; }
    // The id drawn last: the row a creating operation wrote last.
    std::optional<std::string> lastDrawnId() const {
        if (drawn_->empty()) return std::nullopt;
        return drawn_->back();
    }

    // Runs `operation` as one ledger operation: a refusal or an error leaves nothing written.
    template <class Operation>
    auto run(Operation operation) {
        return runLedgerOperation(container().ledgerWorkerProvider(), std::move(operation));
    }
    // Prints the outcome: the failure's message on stderr (status 1), or the
    // created row's id, if any, alone on stdout (status 0).
    template <class T>
    int finish(const Result<T>& result, const std::optional<std::string>& createdId = std::nullopt) {
        if (!result.isSuccess()) return refuse(result.failure());
        if (createdId) context_.out << *createdId << "\n";
        return 0;
    }
    int refuse(const DomainFailure& failure);

    // As one operation: finds the stored row with `lookup` (a Result of the
    // entity, notFound when absent), hands it to `action` (a use case call)
    // and prints the outcome.
    template <class Lookup, class Action>
    int changeStored(Lookup lookup, Action action) {
        return finish(run([&]() -> Result<> {
            const auto stored = lookup();
            if (!stored.isSuccess()) return stored.failure();
            return action(stored.value());
        }));
    }

private:
    CliContext& context_;
    std::vector<std::string> positionals_;
    std::map<std::string, std::string> options_;
    std::set<std::string> flags_;
    std::shared_ptr<std::vector<std::string>> drawn_ = std::make_shared<std::vector<std::string>>();
    IdGenerator newId_;
};

// The account or card whose id or name is `ref`, or notFound with `entity`.
template <class Repository>
auto storedByIdOrName(Repository& repository, const std::string& entity, const std::string& ref) {
    using Entity = typename decltype(repository.findByIdOrName(ref))::value_type;
    const auto found = repository.findByIdOrName(ref);
    if (!found) return Result<Entity>(DomainFailure::notFound(entity, ref));
    return Result<Entity>::success(*found);
}

// One sub-command: its usage line, how many positional arguments it takes
// (and how many more it may take), the options that take a value (and which
// of them must be given), the bare flags, and what it does.
struct Subcommand {
    std::string usage{};
    std::size_t positionals = 0;
    std::size_t optionalPositionals = 0;
    std::vector<std::string> options{};
    std::vector<std::string> required{};
    std::vector<std::string> flags{};
    std::function<int(LedgerCommand&)> run{};
};

// Runs `group SUBCOMMAND [ARGUMENTS]`; a typing mistake raises UsageError.
int runSubcommand(CliContext& context, const std::string& group, const SubcommandTable& subcommands);
// "uso de GROUP:" and one line per sub-command: what a mistyped group prints, and its help.
std::string subcommandsUsage(const std::string& group, const SubcommandTable& subcommands);
// The same for a group whose main form names no sub-command (`import FILE
// ...`): arguments that do not start with a sub-command's name go to the one
// named "".
int runSubcommandOrMain(CliContext& context, const std::string& group, const SubcommandTable& subcommands);

template <class E>
std::optional<E> LedgerCommand::enumOption(const std::string& name) const {
    const auto text = option(name);
    if (!text) return std::nullopt;
    if (const auto value = enumFromName<E>(*text)) return value;
    std::string names;
    for (const auto n : EnumNames<E>::kNames) names += (names.empty() ? "" : "|") + std::string(n);
    throw UsageError("Valor inválido para --" + name + ": " + *text + " (" + names + ")");
}

}  // namespace lumarest
