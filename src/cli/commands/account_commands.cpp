// lumarest-cli account add|update|remove

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/entities/default_colors.h"
#include "domain/usecases/accounts/account_use_cases.h"

namespace lumarest {
namespace {

// The lookup that update and remove share: the first positional may be an identifier or a name,
// and both commands hand this to changeStored rather than calling it themselves.
Result<Account> storedAccount(LedgerCommand& cmd) {
    return storedByIdOrName(cmd.container().accountRepositoryProvider(), "Account", cmd.positional(0));
}

int addAccount(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // `--name` is dereferenced unchecked, which relies on the table below listing it as required.
    // Options left out fall back to a zero balance, the default colour and an own account.
    const AddAccountUseCase::Input input{.name = *cmd.trimmedOption("name"),
                                         .balance = cmd.amountOption("balance").value_or(Money::zero()),
                                         .color = cmd.colorOption("color").value_or(std::string(kDefaultAccountColor)),
                                         .ownerType = cmd.enumOption<OwnerType>("owner").value_or(OwnerType::own)};
    const auto result = cmd.run([&] { return c.addAccountUseCaseProvider().call(input, cmd.newId()); });
    // Must come after run(): newId() is called inside the lambda, so there is no drawn identifier
    // to report before that.
    return cmd.finish(result, cmd.lastDrawnId());
}

int updateAccount(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // The options are read before changeStored is called, so one that these calls refuse ends the
    // command before the account is looked up.
    const auto name = cmd.trimmedOption("name");
    const auto balance = cmd.amountOption("balance");
    const auto owner = cmd.enumOption<OwnerType>("owner");
    const auto color = cmd.colorOption("color");
    return cmd.changeStored([&] { return storedAccount(cmd); }, [&](const Account& stored) {
        // Starts from the stored account and overwrites only what was typed: `--balance 10` alone
        // leaves the name, owner and colour as they were.
        return c.updateAccountUseCaseProvider().call(copyWith(stored, [&](Account& a) {
            if (name) a.name = *name;
            if (balance) a.balance = *balance;
            if (owner) a.ownerType = *owner;
            if (color) a.color = *color;
        }));
    });
}

int removeAccount(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // Both lambdas capture locals by reference, so they must have run by the time this function
    // returns.
    return cmd.changeStored([&] { return storedAccount(cmd); },
                            [&](const Account& stored) { return c.removeAccountUseCaseProvider().call(stored.id); });
}

}  // namespace

// Each entry has to agree with its handler: the options listed are those the handler reads, and
// `positionals = 1` is what provides the positional(0) that storedAccount uses.
const SubcommandTable& accountSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "account add --name NAME [--balance AMOUNT] [--owner own|third] [--color #rrggbb]",
          .options = {"name", "balance", "owner", "color"},
          .required = {"name"},
          .run = addAccount}},
        {"update",
         {.usage = "account update ID|NAME [--name NAME] [--balance AMOUNT] [--owner own|third] [--color #rrggbb]",
          .positionals = 1,
          .options = {"name", "balance", "owner", "color"},
          .run = updateAccount}},
        {"remove", {.usage = "account remove ID|NAME", .positionals = 1, .run = removeAccount}},
    };
    return kSubcommands;
}

int accountCommand(CliContext& context) { return runSubcommand(context, "account", accountSubcommands()); }

}  // namespace lumarest
