// lumarest-cli debt add|pay|collect|toggle|update

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/debts/debt_settlement_use_cases.h"
#include "domain/usecases/debts/toggle_debt_status_use_case.h"
#include "domain/usecases/debts/update_debt_use_case.h"

namespace lumarest {
namespace {

// Name, debtor and amount are dereferenced untested, which the `required` list of the "add" entry
// has to cover. A missing description becomes empty text and a missing type becomes
// DebtType::contra.
int addDebt(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const AddDebtUseCase::Input input{.name = *cmd.trimmedOption("name"),
                                      .debtorName = *cmd.trimmedOption("debtor"),
                                      .description = cmd.trimmedOption("description").value_or(""),
                                      .amount = *cmd.amountOption("amount"),
                                      .debtType = cmd.enumOption<DebtType>("type").value_or(DebtType::contra)};
    // The new debt's id is drawn while the callback runs, so it is read back in the next statement
    // and not in this one.
    const auto result = cmd.run([&] { return c.addDebtUseCaseProvider().call(input, cmd.newId()); });
    return cmd.finish(result, cmd.lastDrawnId());
}

// Pays or collects from the debt tile's panel; prints the transaction's id.
template <class UseCase>
int settleDebt(LedgerCommand& cmd, UseCase& useCase) {
    // Account and amount are required in both the "pay" and the "collect" entry; a further command
    // built on this template has to require them too, since both are dereferenced untested.
    const auto account = *cmd.option("account");
    const auto amount = *cmd.amountOption("amount");
    // The two use cases are separate types, and the template asks only that each has a call taking
    // the debt's id, the account, the amount and a new id, in that order.
    const auto result = cmd.run([&] { return useCase.call(cmd.positional(0), account, amount, cmd.newId()); });
    return cmd.finish(result, cmd.lastDrawnId());
}

int toggleDebt(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // Creates nothing, so no id is drawn and finish gets the result alone.
    return cmd.finish(cmd.run([&] { return c.toggleDebtStatusUseCaseProvider().call(cmd.positional(0)); }));
}

// Changes just the fields whose options were given: `debt update ID --amount 50` keeps the name,
// debtor, description and type as stored.
int updateDebt(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const auto name = cmd.trimmedOption("name");
    const auto debtor = cmd.trimmedOption("debtor");
    const auto description = cmd.trimmedOption("description");
    const auto amount = cmd.amountOption("amount");
    const auto type = cmd.enumOption<DebtType>("type");
    // Debts are looked up by id only, whereas cards and categories can also be named another way.
    // The return type is spelled out because the two returns differ, a DomainFailure and a
    // Result<Debt>, and a lambda cannot deduce one type from both.
    const auto storedDebt = [&]() -> Result<Debt> {
        const auto found = c.debtRepositoryProvider().findById(cmd.positional(0));
        if (!found) return DomainFailure::notFound("Debt", cmd.positional(0));
        return Result<Debt>::success(*found);
    };
    return cmd.changeStored(storedDebt, [&](const Debt& stored) {
        // The stored debt is const here; the edits go to the copy that copyWith hands over, and
        // fields without an option carry over from the stored one.
        return c.updateDebtUseCaseProvider().call(copyWith(stored, [&](Debt& d) {
            if (name) d.name = *name;
            if (debtor) d.debtorName = *debtor;
            if (description) d.description = *description;
            if (amount) d.amount = *amount;
            if (type) d.debtType = *type;
        }));
    });
}

}  // namespace

// The "pay" and "collect" entries differ in action only by the use case they hand to settleDebt.
// They are lambdas because `run` takes the command alone, while settleDebt needs the use case as
// well.
const SubcommandTable& debtSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "debt add --name NAME --debtor NAME --amount AMOUNT [--type contra|favor] [--description TEXT]",
          .options = {"name", "debtor", "amount", "type", "description"},
          .required = {"name", "debtor", "amount"},
          .run = addDebt}},
        {"pay",
         {.usage = "debt pay ID --account NAME --amount AMOUNT",
          .positionals = 1,
          .options = {"account", "amount"},
          .required = {"account", "amount"},
          .run = [](LedgerCommand& cmd) { return settleDebt(cmd, cmd.container().payDebtUseCaseProvider()); }}},
        {"collect",
         {.usage = "debt collect ID --account NAME --amount AMOUNT",
          .positionals = 1,
          .options = {"account", "amount"},
          .required = {"account", "amount"},
          .run = [](LedgerCommand& cmd) { return settleDebt(cmd, cmd.container().collectDebtUseCaseProvider()); }}},
        {"toggle", {.usage = "debt toggle ID", .positionals = 1, .run = toggleDebt}},
        {"update",
         {.usage = "debt update ID [--amount AMOUNT] [--name NAME] [--debtor NAME] [--description TEXT] "
                   "[--type contra|favor]",
          .positionals = 1,
          .options = {"amount", "name", "debtor", "description", "type"},
          .run = updateDebt}},
    };
    return kSubcommands;
}

int debtCommand(CliContext& context) { return runSubcommand(context, "debt", debtSubcommands()); }

}  // namespace lumarest
