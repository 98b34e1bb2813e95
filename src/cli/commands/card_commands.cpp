// lumarest-cli card add|update|remove

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/entities/default_colors.h"
#include "domain/usecases/cards/card_use_cases.h"

namespace lumarest {
namespace {

// Update and remove both resolve their card here, so ID|NAME means the same thing in each. The
// reference is the first positional argument, which both table entries declare.
Result<Card> storedCard(LedgerCommand& cmd) {
    return storedByIdOrName(cmd.container().cardRepositoryProvider(), "Card", cmd.positional(0));
}

// Name, limit and the two days are dereferenced without a test, so each has to stay in the
// `required` list of the "add" entry; an empty optional dereferenced here would be undefined
// behaviour. Only the color has a fallback.
int addCard(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const AddCardUseCase::Input input{.name = *cmd.trimmedOption("name"),
                                      .limit = *cmd.amountOption("limit"),
                                      .color = cmd.colorOption("color").value_or(std::string(kDefaultCardColor)),
                                      .cutoffDay = *cmd.dayOption("cutoff-day"),
                                      .paymentDueDay = *cmd.dayOption("payment-day")};
    // The id is drawn inside the callback, so lastDrawnId() has to be read after run has returned.
    // Folding both into one finish call would lose that order, since C++ does not fix the order in
    // which arguments are evaluated.
    const auto result = cmd.run([&] { return c.addCardUseCaseProvider().call(input, cmd.newId()); });
    return cmd.finish(result, cmd.lastDrawnId());
}

// A partial update: every option is held as an optional, and an absent one leaves the stored field
// alone. `card update ID --limit 500` replaces the limit and keeps the name, color, days and
// amounts.
int updateCard(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const auto name = cmd.trimmedOption("name");
    const auto limit = cmd.amountOption("limit");
    const auto color = cmd.colorOption("color");
    const auto cutoffDay = cmd.dayOption("cutoff-day");
    const auto paymentDay = cmd.dayOption("payment-day");
    const auto monthlySpent = cmd.amountOption("monthly-spent");
    const auto nextPayment = cmd.amountOption("next-payment");
    return cmd.changeStored([&] { return storedCard(cmd); }, [&](const Card& stored) {
        return c.updateCardUseCaseProvider().call(copyWith(stored, [&](Card& k) {
            if (name) k.name = *name;
            if (limit) k.limit = *limit;
            if (color) k.color = *color;
            if (cutoffDay) k.cutoffDay = *cutoffDay;
            if (paymentDay) k.paymentDueDay = *paymentDay;
            // This amount and the next payment can be set only by an update; addCard passes
            // neither to its use case.
            if (monthlySpent) k.monthlySpent = *monthlySpent;
            if (nextPayment) k.nextPayment = *nextPayment;
        }));
    });
}

int removeCard(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // The use case gets the id of the card found, not the typed argument, which may be a name.
    return cmd.changeStored([&] { return storedCard(cmd); },
                            [&](const Card& stored) { return c.removeCardUseCaseProvider().call(stored.id); });
}

}  // namespace

// An option that a handler reads has to be listed in its entry's `options` too, and in `required`
// when the handler dereferences it untested.
const SubcommandTable& cardSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "card add --name NAME --limit AMOUNT --cutoff-day N --payment-day N [--color #rrggbb]",
          .options = {"name", "limit", "cutoff-day", "payment-day", "color"},
          .required = {"name", "limit", "cutoff-day", "payment-day"},
          .run = addCard}},
        {"update",
         {.usage = "card update ID|NAME [--name NAME] [--limit AMOUNT] [--cutoff-day N] [--payment-day N] "
                   "[--color #rrggbb] [--monthly-spent AMOUNT] [--next-payment AMOUNT]",
          .positionals = 1,
          .options = {"name", "limit", "cutoff-day", "payment-day", "color", "monthly-spent", "next-payment"},
          .run = updateCard}},
        {"remove", {.usage = "card remove ID|NAME", .positionals = 1, .run = removeCard}},
    };
    return kSubcommands;
}

int cardCommand(CliContext& context) { return runSubcommand(context, "card", cardSubcommands()); }

}  // namespace lumarest
