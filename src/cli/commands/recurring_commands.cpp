// lumarest-cli recurring add|apply|remove

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/usecases/common/typed_input.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/recurring/remove_recurring_charge_use_case.h"

namespace lumarest {
namespace {

// The wallet's add-recurring-charge form. Prints the new charge's id; it posts
// nothing (recurring apply does).
int addRecurringCharge(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // The dereference is valid because amount stands in the required list of recurringSubcommands.
    // Taking it off that list would leave an empty optional to be dereferenced here.
    const auto amount = *cmd.amountOption("amount");
    // A zero or negative amount ends the command before an id is drawn or the use case runs.
    if (!amount.isPositive()) return cmd.refuse(DomainFailure::invalidAmount());
    const auto category = cmd.option("category");
    // Category is not in the required list, so leaving it out reaches this line and gets the
    // form's own sentence.
    if (!category) throw RefusedArgument("Selecciona una categoría");
    const auto type = cmd.enumOption<RecurringType>("type").value_or(RecurringType::fixed);
    const bool plan = type == RecurringType::installment;
    // Both counts parse as integers and share one failure. The lambda is called only for
    // installment plans; with the default type, fixed, neither option is read and both fields stay
    // nullopt.
    const auto installmentsOption = [&](const std::string& name) {
        return cmd.typedOption(name, parseTypedInteger, DomainFailure::invalidInstallments());
    };
    const AddRecurringChargeUseCase::Input input{
        .type = type,
        .description = cmd.trimmedOption("description").value_or(""),
        .category = *category,
        .monthlyAmount = amount,
        .automatic = !cmd.flag("manual"),
        .card = cmd.option("card"),
        .account = cmd.option("account"),
        .frequency = cmd.enumOption<RecurringFrequency>("frequency").value_or(RecurringFrequency::monthly),
        .totalInstallments = plan ? installmentsOption("total-installments") : std::nullopt,
        .paidInstallments = plan ? installmentsOption("paid-installments") : std::nullopt};
    // The id is drawn inside the callback, and lastDrawnId reads it back afterwards, so run has to
    // come before finish.
    const auto result = cmd.run([&] { return c.addRecurringChargeUseCaseProvider().call(input, cmd.newId()); });
    return cmd.finish(result, cmd.lastDrawnId());
}

// Posts one occurrence now; prints the posting's id when one was written.
int applyRecurringCharge(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const auto date = cmd.dateOption("date");
    // Two ids go in: the positional one names the charge, the new one is for the posting. The date
    // is passed on as an optional, so leaving out --date hands the choice of day to the use case.
    const auto result = cmd.run([&] {
        return c.applyRecurringChargeUseCaseProvider().call(cmd.positional(0), cmd.newId(), date);
    });
    return cmd.finish(result, cmd.lastDrawnId());
}

int removeRecurringCharge(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // The lookup shares one callback with the removal, so an unknown id becomes a notFound result
    // for finish and the use case is not called. The lambda spells out Result<> because its two
    // returns have different types, which deduction would reject.
    return cmd.finish(cmd.run([&]() -> Result<> {
        if (!c.recurringChargeRepositoryProvider().findById(cmd.positional(0)))
            return DomainFailure::notFound("RecurringCharge", cmd.positional(0));
        return c.removeRecurringChargeUseCaseProvider().call(cmd.positional(0));
    }));
}

}  // namespace

// Built once, on the first call, and shared by reference between the dispatcher and the help text,
// so an option added here shows up in both. The positionals count of 1 is what the handlers of
// apply and remove rely on when they read positional(0).
const SubcommandTable& recurringSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "recurring add --amount AMOUNT --category KEY [--type fixed|installment] [--description TEXT] "
                   "[--card NAME] [--account NAME] [--frequency monthly|quarterly|semiannual|annual] "
                   "[--total-installments N] [--paid-installments N] [--manual]",
          .options = {"amount", "category", "type", "description", "card", "account", "frequency",
                      "total-installments", "paid-installments"},
          .required = {"amount"},
          .flags = {"manual"},
          .run = addRecurringCharge}},
        {"apply",
         {.usage = "recurring apply ID [--date YYYY-MM-DD]",
          .positionals = 1,
          .options = {"date"},
          .run = applyRecurringCharge}},
        {"remove", {.usage = "recurring remove ID", .positionals = 1, .run = removeRecurringCharge}},
    };
    return kSubcommands;
}

int recurringCommand(CliContext& context) { return runSubcommand(context, "recurring", recurringSubcommands()); }

}  // namespace lumarest
