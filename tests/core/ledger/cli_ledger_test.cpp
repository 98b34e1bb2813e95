// The ledger commands of the built lumarest-cli, run as a script would.

#include "cli_ledger_test_support.h"

namespace lumarest::testing {
namespace {

TEST_F(CliLedgerTest, ScriptRecordsAndDeletesThroughEveryKindOfTransaction) {
    created({"account", "add", "--name", "Ahorros", "--balance", "250.00"});
    // No balance is given, so the account starts at zero, which the check after the deletions
    // relies on. The emoji makes later commands find it by a name outside ASCII.
    created({"account", "add", "--name", "Corriente 🏦", "--owner", "third", "--color", "#3B82F6"});
    created({"card", "add", "--name", "Visa", "--limit", "1500", "--cutoff-day", "15", "--payment-day", "5"});

    const auto transfer = created({"tx", "add", "--type", "transfer", "--amount", "100", "--from", "Ahorros", "--to",
                                   "Corriente 🏦", "--date", "2025-03-01"});
    reopen();
    // 25000 cents less the 10000 transferred.
    EXPECT_EQ(balance("Ahorros"), 15000);
    EXPECT_EQ(account("Corriente 🏦").ownerType, OwnerType::third);
    // The colour was given in capitals and is stored in lower case.
    EXPECT_EQ(account("Corriente 🏦").color, "#3b82f6");
    // Stops here if the row is missing, because the lines below dereference it.
    ASSERT_TRUE(transaction(transfer));
    EXPECT_EQ(transaction(transfer)->type, TxType::expense) << "the outgoing half's id is printed";
    EXPECT_EQ(transaction(transfer)->date, DateOnly(2025, 3, 1));

    const auto expense = created({"tx", "add", "--type", "expense", "--amount", "12.5", "--account", "Ahorros",
                                  "--description", "Café ☕"});
    reopen();
    EXPECT_EQ(transaction(expense)->amount.cents(), 1250);
    EXPECT_EQ(transaction(expense)->category, "food") << "the form's default category";
    EXPECT_EQ(transaction(expense)->description, "Café ☕");

    // 300 in three instalments posts only the first one, 100, which is the 10000 cents of monthly
    // spending checked below.
    const auto instalment = created({"tx", "add", "--type", "creditCharge", "--amount", "300", "--card", "Visa",
                                     "--installments", "3", "--description", "TV"});
    // One command makes both the expense and its recurring charge; the expense's recurringId links
    // them.
    const auto fixed = created({"tx", "add", "--type", "expense", "--amount", "15", "--account", "Ahorros",
                                "--recurring", "--manual", "--description", "Netflix"});
    reopen();
    EXPECT_EQ(transaction(instalment)->description, "[Cuota 1/3] TV");
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 10000);
    const auto netflix = charge(*transaction(fixed)->recurringId);
    ASSERT_TRUE(netflix);
    // --manual turned automatic posting off.
    EXPECT_FALSE(netflix->automatic);
    // The card charge is absent from this sum because it raises the card's spending and leaves the
    // account alone: 15000 - 1250 - 1500 = 12250.
    EXPECT_EQ(balance("Ahorros"), 15000 - 1250 - 1500);

    // Only the outgoing half of the transfer is named, yet both accounts must return to their
    // starting balances, so deleting one half has to undo the other too.
    for (const auto& id : {transfer, expense, instalment, fixed}) EXPECT_EQ(cli({"tx", "delete", id}).status, 0);
    reopen();
    EXPECT_EQ(balance("Ahorros"), 25000);
    EXPECT_EQ(balance("Corriente 🏦"), 0);
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 0);
    EXPECT_TRUE(transactions().empty());
    // A second deletion must fail and not reverse the balance again.
    expectRefused({"tx", "delete", expense}, "Transaction no encontrado: " + expense);
}

TEST_F(CliLedgerTest, RefusedInputPrintsTheMessageAndWritesNothing) {
    // The balance of 10 and the "food" key are what the overdraft and duplicate-key cases below
    // run into.
    created({"account", "add", "--name", "Ahorros", "--balance", "10"});
    created({"category", "add", "--key", "food", "--label", "Comida"});
    const auto before = state();
    for (const char* amount : {"0", "-5", "abc", "12,50", "inf", "nan", "1e3", ""})
        expectRefused({"tx", "add", "--type", "expense", "--amount", amount, "--account", "Ahorros"}, "Monto inválido");
    // One cent more than the 1000 cents available, so the limit is tested exactly.
    expectRefused({"tx", "add", "--type", "expense", "--amount", "10.01", "--account", "Ahorros"},
                  "Saldo insuficiente en la cuenta seleccionada");
    expectRefused({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Nadie"},
                  "Account no encontrado: Nadie");
    expectRefused({"tx", "add", "--type", "transfer", "--amount", "1", "--from", "Ahorros", "--to", "Ahorros"},
                  "Origen y destino no pueden ser la misma cuenta");
    // No card is given either, but the answer is about the instalment count.
    expectRefused({"tx", "add", "--type", "creditCharge", "--amount", "1", "--installments", "0"},
                  "Número de cuotas inválido");
    // This test never creates a Visa card, so the message shows that the clash of options is
    // reported ahead of the unknown card.
    expectRefused({"tx", "add", "--type", "creditCharge", "--amount", "1", "--card", "Visa", "--installments", "2",
                   "--recurring"},
                  "Un recargo recurrente no puede registrarse en cuotas");
    // Spaces alone count as an empty name.
    expectRefused({"account", "add", "--name", "   "}, "name es requerido");
    expectRefused({"account", "add", "--name", "X", "--balance", "diez"}, "Monto inválido");
    // A new card needs a limit above zero, whereas a later test sets an existing card's limit to
    // zero through an update.
    expectRefused({"card", "add", "--name", "Visa", "--limit", "0", "--cutoff-day", "1", "--payment-day", "1"},
                  "Monto inválido");
    expectRefused({"card", "add", "--name", "Visa", "--limit", "10", "--cutoff-day", "32", "--payment-day", "1"},
                  "Día de corte/pago inválido (debe ser entre 1 y 31)");
    // Text that is not a number gets the same message as a day out of range.
    expectRefused({"card", "add", "--name", "Visa", "--limit", "10", "--cutoff-day", "x", "--payment-day", "1"},
                  "Día de corte/pago inválido (debe ser entre 1 y 31)");
    expectRefused({"category", "add", "--key", "food", "--label", "Otra"}, "Ya existe una categoría con esa clave: food");
    // All three values are bad and the message speaks of the name.
    expectRefused({"debt", "add", "--name", "", "--debtor", "", "--amount", "0"}, "name es requerido");
    expectRefused({"debt", "pay", "nope", "--account", "Ahorros", "--amount", "1"}, "Debt no encontrado: nope");
    expectRefused({"recurring", "add", "--amount", "5", "--card", "Visa"}, "Selecciona una categoría");
    expectRefused({"recurring", "apply", "nope"}, "RecurringCharge no encontrado: nope");
    expectRefused({"account", "remove", "Nadie"}, "Account no encontrado: Nadie");
    // Errors of form, which end with status 2 and the usage text: a missing or unknown type, a
    // date in the wrong form or not in the calendar, an option without its value, an unknown
    // subcommand, a repeated option, a bad colour and a missing id. The first list spells out its
    // vector type because the other braces take their type from it.
    for (const auto& args : {std::vector<std::string>{"tx", "add", "--amount", "5"},
                                                {"tx", "add", "--type", "gasto", "--amount", "5"},
                                                {"tx", "add", "--type", "expense", "--amount", "5", "--date", "5/3/2025"},
                                                {"tx", "add", "--type", "expense", "--amount", "5", "--date", "2025-02-29"},
                                                {"tx", "add", "--type", "expense", "--amount"},
                                                {"tx", "remove", "x"},
                                                {"account", "add", "--name", "A", "--name", "B"},
                                                {"account", "add", "--name", "A", "--color", "red"},
                                                {"debt", "toggle"}}) {
        const auto run = cli(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("uso"), std::string::npos) << run.err;
    }
    // Covers both the refused values and the mistyped commands above.
    EXPECT_EQ(state(), before);
}

// Two accounts with one name: the command fails with a clear error and the
// file keeps nothing of it; the id still reaches either account.
TEST_F(CliLedgerTest, AmbiguousAccountNameFailsBeforeAnyWrite) {
    created({"account", "add", "--name", "Ahorros", "--balance", "10"});
    // Names need not be unique, so this second creation succeeds and only its id can tell the two
    // apart.
    const auto second = created({"account", "add", "--name", "Ahorros", "--balance", "20"});
    const auto before = state();
    const auto run = cli({"tx", "add", "--type", "income", "--amount", "5", "--account", "Ahorros"});
    // Status 1 and not 2: the command was well formed, but the name could not be resolved.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Ahorros"), std::string::npos) << run.err;
    EXPECT_EQ(state(), before);
    EXPECT_EQ(cli({"tx", "add", "--type", "income", "--amount", "5", "--account", second}).status, 0);
    reopen();
    // 20 plus the 5 of income, in cents, on the account chosen by its id.
    EXPECT_EQ(balance(second), 2500);
}

TEST_F(CliLedgerTest, DebtsRecurringChargesAndReferenceDataFromTheCommandLine) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"card", "add", "--name", "Visa", "--limit", "900", "--cutoff-day", "31", "--payment-day", "1"});

    // The spaces around the name are there to be trimmed.
    const auto debtId = created({"debt", "add", "--name", " Cena ", "--debtor", "Ana", "--amount", "40"});
    // Pays the full 40, which is what turns the debt to paid.
    const auto payment = created({"debt", "pay", debtId, "--account", "Ahorros", "--amount", "40"});
    reopen();
    EXPECT_EQ(debt(debtId)->name, "Cena") << "texts are trimmed as the form trims them";
    EXPECT_EQ(debt(debtId)->status, DebtStatus::paid);
    EXPECT_EQ(transaction(payment)->description, "Pago deuda: Cena (Ana)");
    // Deleting the payment returns the money and puts the debt back to pending, so the toggle on
    // the next line makes it paid again. Without the deletion the toggle would start from paid.
    EXPECT_EQ(cli({"tx", "delete", payment}).status, 0);
    EXPECT_EQ(cli({"debt", "toggle", debtId}).status, 0);
    // An update may bring the amount down to zero, while a negative one is refused below.
    EXPECT_EQ(cli({"debt", "update", debtId, "--amount", "0"}).status, 0);
    reopen();
    EXPECT_EQ(debt(debtId)->status, DebtStatus::paid) << "pending after the deletion, toggled to paid";
    EXPECT_EQ(debt(debtId)->amount.cents(), 0);
    // Back at the opening 100, since the payment was deleted.
    EXPECT_EQ(balance("Ahorros"), 10000);
    expectRefused({"debt", "update", debtId, "--amount", "-1"}, "Monto inválido");
    created({"debt", "collect", debtId, "--account", "Ahorros", "--amount", "5"});

    // Two of six instalments are already paid, so the next posting is number 3.
    const auto plan = created({"recurring", "add", "--type", "installment", "--amount", "50", "--category",
                               "shopping", "--card", "Visa", "--total-installments", "6", "--paid-installments", "2",
                               "--description", "Laptop"});
    const auto posting = created({"recurring", "apply", plan, "--date", "2025-04-10"});
    reopen();
    EXPECT_EQ(transaction(posting)->description, "[Cuota 3/6] Laptop");
    EXPECT_EQ(transaction(posting)->date, DateOnly(2025, 4, 10));
    // 6 in total, less the 2 already paid and the one just posted, leaves 3.
    EXPECT_EQ(charge(plan)->remainingInstallments, 3);
    EXPECT_EQ(cli({"recurring", "remove", plan}).status, 0);
    // The same removal again, now of an id that is gone.
    expectRefused({"recurring", "remove", plan}, "RecurringCharge no encontrado: " + plan);
    // A recurring charge belongs to either a card or an account, and naming both is refused.
    expectRefused({"recurring", "add", "--amount", "5", "--category", "x", "--card", "Visa", "--account", "Ahorros"},
                  "Selecciona sólo tarjeta o sólo cuenta");

    // An account may be set to a negative balance, and "-20" must be read as the option's value
    // despite its dash. The rename takes effect at once, so later lines must say "Ahorro".
    EXPECT_EQ(cli({"account", "update", "Ahorros", "--balance", "-20", "--name", "Ahorro"}).status, 0);
    EXPECT_EQ(cli({"card", "update", "Visa", "--limit", "0", "--payment-day", "20"}).status, 0);
    expectRefused({"card", "update", "Visa", "--cutoff-day", "0"}, "Día de corte/pago inválido (debe ser entre 1 y 31)");
    const auto category = created({"category", "add", "--key", "cafe", "--label", "Café", "--icon", "☕"});
    EXPECT_EQ(cli({"category", "update", "cafe", "--label", "Cafetería"}).status, 0);
    reopen();
    EXPECT_EQ(balance("Ahorro"), -2000);
    EXPECT_EQ(card("Visa").limit.cents(), 0);
    EXPECT_EQ(card("Visa").paymentDueDay, 20);
    // Still 31: the update that left this option out and the refused one with day 0 both kept it.
    EXPECT_EQ(card("Visa").cutoffDay, 31);
    const auto categories = job([&] { return c().categoryRepositoryProvider().getAll(); });
    // Checked first so that reading categories[0] is valid.
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].label, "Cafetería");
    // The update gave only a label, so the icon must survive it.
    EXPECT_EQ(categories[0].icon, "☕");

    // The category is removed by its id, the card and the account by name.
    for (const auto& args : {std::vector<std::string>{"category", "remove", category},
                             {"card", "remove", "Visa"},
                             {"account", "remove", "Ahorro"}})
        EXPECT_EQ(cli(args).status, 0);
    reopen();
    // With the only account and the only card removed, both lists must be empty.
    EXPECT_TRUE(job([&] { return c().accountRepositoryProvider().getAll(); }).empty());
    EXPECT_TRUE(job([&] { return c().cardRepositoryProvider().getAll(); }).empty());
}

}  // namespace
}  // namespace lumarest::testing
