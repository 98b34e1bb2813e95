// lumarest-cli tx add|delete

#include <set>

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "domain/usecases/transactions/transaction_form.h"

namespace lumarest {
namespace {

// The options that only some types' forms show, and those types; type,
// amount, category, description and date apply to all. Any other option would
// be stored, or dropped, unseen: an income naming a card, a transfer with instalments.
void refuseOptionsTheTypeHides(const LedgerCommand& cmd, TxType type) {
    using enum TxType;
    static const std::map<std::string, std::set<TxType>> kTypesShowing = {
        {"account", {expense, income, creditPayment}},
        {"card", {creditCharge, creditPayment}},
        {"from", {transfer}},
        {"to", {transfer}},
        {"installments", {creditCharge}},
        {"recurring", {expense, creditCharge}},
        {"manual", {expense, creditCharge}},
    };
    for (const auto& [name, types] : kTypesShowing)
        if (cmd.given(name) && !types.count(type))
            throw UsageError("La opción --" + name + " no se aplica a --type " + std::string(nameOf(type)));
    if (cmd.given("manual") && !cmd.given("recurring")) throw UsageError("La opción --manual solo se aplica con --recurring");
}

// Submits the add-transaction form: the same checks and the same choice of
// operation as the screen. Prints the id of the transaction recorded: the
// outgoing half of a transfer, or the first posting of a plan or fixed charge.
int addTransaction(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const TxType type = *cmd.enumOption<TxType>("type");
    refuseOptionsTheTypeHides(cmd, type);
    const TransactionForm form{.type = type,
                               .amount = *cmd.option("amount"),
                               .description = cmd.option("description").value_or(""),
                               .category = cmd.option("category").value_or("food"),
                               .card = cmd.option("card"),
                               .account = cmd.option("account"),
                               .fromAccount = cmd.option("from"),
                               .toAccount = cmd.option("to"),
                               .date = cmd.dateOption("date").value_or(c.clockProvider().today()),
                               .installments = cmd.option("installments").value_or(""),
                               .recurring = cmd.flag("recurring"),
                               .automatic = !cmd.flag("manual")};
    const auto result = cmd.run([&] { return submitTransactionForm(c.addTransactionUseCaseProvider(), form, cmd.newId()); });
    // A transfer draws its own id first, then the outgoing and the incoming half.
    const bool transfer = form.type == TxType::transfer;
    return cmd.finish(result, transfer && cmd.drawnIds().size() > 1 ? cmd.drawnIds()[1] : cmd.lastDrawnId());
}

int deleteTransaction(LedgerCommand& cmd) {
    auto& c = cmd.container();
    return cmd.finish(cmd.run([&] { return c.deleteTransactionUseCaseProvider().call(cmd.positional(0)); }));
}

}  // namespace

const SubcommandTable& txSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "tx add --type expense|income|creditCharge|creditPayment|transfer --amount AMOUNT "
                   "[--account NAME] [--card NAME] [--category KEY] [--description TEXT] [--date YYYY-MM-DD] "
                   "[--from NAME --to NAME] [--installments N] [--recurring [--manual]]",
          .options = {"type", "amount", "account", "card", "category", "description", "date", "from", "to",
                      "installments"},
          .required = {"type", "amount"},
          .flags = {"recurring", "manual"},
          .run = addTransaction}},
        {"delete", {.usage = "tx delete ID", .positionals = 1, .run = deleteTransaction}},
    };
    return kSubcommands;
}

int txCommand(CliContext& context) { return runSubcommand(context, "tx", txSubcommands()); }

}  // namespace lumarest
