// What lumarest-cli refuses to take from the command line (text that is not
// UTF-8, options the chosen type does not use, years before 1000), and stored
// text that is not UTF-8, which still lists.

#include <nlohmann/json.hpp>

#include "cli_ledger_test_support.h"
#include "domain/usecases/common/text.h"
#include "support/raw_sqlite.h"

namespace lumarest::testing {
namespace {

// Runs ledger commands with input they must refuse, and checks the message as well as that nothing
// was written. Each refusal test creates valid data first, takes state() as a snapshot, runs its
// table of bad commands and compares the snapshot once at the end. Commands whose options are
// wrong for the form go through expectMistyped, and values refused for their encoding go through
// expectRefused. Another test plants malformed bytes directly in the database and checks that
// listings still work.
class CliInputChecksTest : public CliLedgerTest {
protected:
    // For errors in how the command was typed: exit status 2, the exact message as the first line,
    // then the usage text.
    void expectMistyped(const std::vector<std::string>& args, const std::string& message) {
        const auto run = cli(args);
        EXPECT_EQ(run.status, 2) << run.err;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test. Any text printed before the message fails it.
        EXPECT_EQ(run.err.rfind(message + "\nuso: lumarest-cli ", 0), 0u) << run.err;
        // Standard output stays empty, so a script that captures a new id gets nothing instead of
        // an error text.
        EXPECT_EQ(run.out, "");
    }
};

TEST_F(CliInputChecksTest, TextThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"card", "add", "--name", "Visa", "--limit", "900", "--cutoff-day", "15", "--payment-day", "5"});
    // The id is kept because the debt update case below needs an existing debt.
    const auto debtId = created({"debt", "add", "--name", "Cena", "--debtor", "Ana", "--amount", "40"});
    // Taken after the setup, so the comparison at the end covers only what the refused commands
    // did.
    const auto before = state();

    // Each kind of text option, with one kind of malformed UTF-8 each.
    const struct {
        std::vector<std::string> args;
        // The option's name without its dashes, as it is placed into the expected message.
        std::string option;
    } cases[] = {
        {{"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros", "--description", "caf\xe9"},
         "description"},                                                                                 // Latin-1
        {{"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorr\xc3"}, "account"},     // cut short
        {{"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros", "--category", "\xc0\xaf"},
         "category"},                                                                                    // overlong "/"
        {{"tx", "add", "--type", "creditCharge", "--amount", "1", "--card", "Visa\xed\xa0\x80"}, "card"},  // surrogate
        {{"tx", "add", "--type", "transfer", "--amount", "1", "--from", "Ahorros", "--to", "\xf4\x90\x80\x80"},
         "to"},                                                                                          // > U+10FFFF
        {{"tx", "add", "--type", "expense", "--amount", "1\xa0", "--account", "Ahorros"}, "amount"},
        {{"account", "add", "--name", "\x80"}, "name"},                                                 // lone continuation
        {{"account", "update", "Ahorros", "--name", "B\xe9nco"}, "name"},
        {{"card", "add", "--name", "\xe0\x80\xaf", "--limit", "10", "--cutoff-day", "1", "--payment-day", "1"},
         "name"},                                                                                        // overlong, 3 bytes
        {{"category", "add", "--key", "caf\xe9", "--label", "Café"}, "key"},
        {{"category", "add", "--key", "cafe", "--label", "Caf\xe9"}, "label"},
        {{"category", "add", "--key", "cafe", "--label", "Café", "--icon", "\xf0\x9f\x8d"}, "icon"},  // emoji cut short
        {{"debt", "add", "--name", "Cena", "--debtor", "Ana\xff", "--amount", "5"}, "debtor"},
        {{"debt", "update", debtId, "--description", "\xf8\x88\x80\x80\x80"}, "description"},          // 5-byte form
        {{"recurring", "add", "--amount", "5", "--category", "food", "--card", "Visa", "--description", "\xfe"},
         "description"},
    };
    for (const auto& k : cases) {
        // Names the command and option of a failing case, leaving out the malformed value itself.
        // It reads the first two arguments, so each case needs at least two.
        SCOPED_TRACE(k.args[0] + " " + k.args[1] + " --" + k.option);
        expectRefused(k.args, "El valor de --" + k.option + " no es texto UTF-8 válido");
    }
    // A positional argument has no option name to report, so it has its own message. The hex
    // escape ends at the "s" because that is not a hex digit; a letter from a to f there would be
    // swallowed into the byte.
    expectRefused({"account", "update", "Ahorr\xe9s", "--balance", "1"},
                  "El identificador o nombre dado no es texto UTF-8 válido");
    // One comparison is enough for all the cases: a write by any of them would show here.
    EXPECT_EQ(state(), before);

    // Well-formed text up to the last code point is taken as it is.
    const std::string edges = "\x7f \xf4\x8f\xbf\xbf \xef\xbf\xbd ☕ ñ";
    // The text holds U+007F, U+10FFFF and a typed U+FFFD. The bytes F4 8F BF BF are the last valid
    // code point, one below the F4 90 80 80 refused above, and U+FFFD is itself valid text, so it
    // must not be taken as a sign of damage.
    const auto id = created({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros",
                             "--description", edges});
    reopen();
    EXPECT_EQ(transaction(id)->description, edges);
}

// Another SQLite client may have stored bytes that are not UTF-8: every listing
// still works, showing U+FFFD in their place, and the stored row stays as it was.
TEST_F(CliInputChecksTest, StoredTextThatIsNotUtf8StillListsAsJsonAndAsText) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    const auto id = created({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros",
                             "--description", "cafe"});
    // The bytes are "caf" followed by a lone E9. SQLite's cast turns the blob into a text value
    // without checking its encoding, which is how malformed text gets into the column. No WHERE is
    // needed because the table holds one row.
    RawSqlite(file()).exec("UPDATE \"transactions\" SET \"description\" = CAST(X'636166E9' AS TEXT)");
    // "Ah" followed by C3, which starts a two-byte sequence that never ends.
    RawSqlite(file()).exec("UPDATE \"accounts\" SET \"name\" = CAST(X'4168C3' AS TEXT)");

    const auto json = cli({"list", "transactions", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The parser rejects malformed UTF-8, so getting past this line already shows that the output
    // was repaired.
    const auto rows = nlohmann::ordered_json::parse(json.out);
    // Guards the index below, since reading row 0 of an empty array would be undefined.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], id);
    EXPECT_EQ(rows[0]["description"], "caf\uFFFD");
    const auto accounts = cli({"list", "accounts", "--json"});
    ASSERT_EQ(accounts.status, 0) << accounts.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(accounts.out)[0]["name"], "Ah\uFFFD");

    // The plain listing is checked separately from the JSON one, for the same two damaged columns.
    for (const char* table : {"transactions", "accounts"}) {
        const auto text = cli({"list", table});
        ASSERT_EQ(text.status, 0) << text.err;
        // Covers the whole output, not just the damaged column.
        EXPECT_TRUE(isValidUtf8(text.out)) << text.out;
        // The tabs on both sides pin the complete column, so leftover bytes after the replacement
        // character would fail. The table name is compared as a std::string because comparing two
        // char pointers would compare addresses.
        EXPECT_NE(text.out.find(table == std::string("accounts") ? "\tAh\uFFFD\t" : "\tcaf\uFFFD\t"), std::string::npos)
            << text.out;
    }
    RawSqlite raw(file());
    // hex() shows the stored bytes themselves, the same ones planted above, so the replacement
    // happened only in the output.
    EXPECT_EQ(raw.scalar("SELECT hex(\"description\") FROM \"transactions\""), "636166E9");
    EXPECT_EQ(raw.scalar("SELECT hex(\"name\") FROM \"accounts\""), "4168C3");
}

// Each type takes the options its form shows; any other is refused, not
// stored or dropped unseen.
TEST_F(CliInputChecksTest, TxAddRefusesOptionsThatTheTypeDoesNotUse) {
    // The accounts and the card used below all exist, so a refusal cannot come from a missing
    // name.
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"account", "add", "--name", "Corriente"});
    created({"card", "add", "--name", "Visa", "--limit", "900", "--cutoff-day", "15", "--payment-day", "5"});
    const auto before = state();

    const std::vector<std::string> transfer = {"--from", "Ahorros", "--to", "Corriente"};
    // Takes the first list by value, so the shared transfer options stay unchanged between cases.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const struct {
        std::string type;
        std::vector<std::string> options;
        // The one option the message must name. A case may hold several that do not fit: income
        // with --card and --installments must report card.
        std::string refused;
    } cases[] = {
        {"income", {"--account", "Ahorros", "--card", "Visa", "--installments", "3"}, "card"},
        {"income", {"--account", "Ahorros", "--recurring"}, "recurring"},
        {"expense", {"--account", "Ahorros", "--card", "Visa"}, "card"},
        {"expense", {"--account", "Ahorros", "--installments", "2"}, "installments"},
        {"expense", transfer, "from"},
        {"creditCharge", {"--card", "Visa", "--account", "Ahorros"}, "account"},
        {"creditCharge", {"--card", "Visa", "--to", "Corriente"}, "to"},
        {"creditPayment", {"--account", "Ahorros", "--card", "Visa", "--recurring"}, "recurring"},
        {"creditPayment", {"--account", "Ahorros", "--card", "Visa", "--installments", "2"}, "installments"},
        {"transfer", with(transfer, {"--account", "Ahorros"}), "account"},
        {"transfer", with(transfer, {"--card", "Visa"}), "card"},
        {"transfer", with(transfer, {"--recurring", "--manual"}), "manual"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type + " --" + k.refused);
        // The type and amount are valid in each case, leaving the extra option as the only reason
        // to refuse.
        expectMistyped(with({"tx", "add", "--type", k.type, "--amount", "5"}, k.options),
                       "La opción --" + k.refused + " no se aplica a --type " + k.type);
    }
    // An expense does accept --manual, but only together with --recurring, so the message names
    // the missing partner instead of the type.
    expectMistyped({"tx", "add", "--type", "expense", "--amount", "5", "--account", "Ahorros", "--manual"},
                   "La opción --manual solo se aplica con --recurring");
    EXPECT_EQ(state(), before);

    // What applies to every type is still taken by every type.
    created(with({"tx", "add", "--type", "transfer", "--amount", "5", "--category", "food", "--description", "x",
                  "--date", "2025-03-01"},
                 transfer));
}

// Stored dates compare as text, so a year of fewer than four digits would sort
// after every real date.
TEST_F(CliInputChecksTest, DatesBeforeTheYear1000AreRefused) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"card", "add", "--name", "Visa", "--limit", "900", "--cutoff-day", "15", "--payment-day", "5"});
    // An existing plan is needed so that "recurring apply" fails on the date and not on an unknown
    // id.
    const auto plan = created({"recurring", "add", "--type", "installment", "--amount", "5", "--category", "food",
                               "--card", "Visa", "--total-installments", "3"});
    const auto before = state();
    // Both have the right shape and name a real month and day, so only the year can be the reason.
    for (const char* date : {"0999-03-01", "0000-01-01"}) {
        expectMistyped({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros", "--date", date},
                       "Fecha inválida: " + std::string(date) + " (usa AAAA-MM-DD)");
        // The second command that takes a date must give the same answer as "tx add".
        expectMistyped({"recurring", "apply", plan, "--date", date},
                       "Fecha inválida: " + std::string(date) + " (usa AAAA-MM-DD)");
    }
    EXPECT_EQ(state(), before);

    // The first day accepted, which fixes the limit exactly at the year 1000.
    const auto id = created({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros", "--date",
                             "1000-01-01"});
    reopen();
    EXPECT_EQ(transaction(id)->date, DateOnly(1000, 1, 1));
}

}  // namespace
}  // namespace lumarest::testing
