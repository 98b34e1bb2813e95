/*
 * Checks what the hidden __complete command offers a shell for a half-typed command line. The
 * candidates() helper runs it and splits the output into words, and the tests compare those lists,
 * order included. One test covers words known from the program itself; the other covers account
 * and card names, which have to be read from a ledger on disk.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_runner.h"

namespace lumarest {
namespace {

using testing::runCli;
using Words = std::vector<std::string>;

// What `lumarest-cli __complete WORDS...` offers, one candidate per line.
Words candidates(const testing::TempDir& dir, Words words, const testing::CliOptions& options = {}) {
    words.insert(words.begin(), "__complete");
    const auto run = runCli(dir, words, options);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
    EXPECT_EQ(run.status, 0) << run.err;
    Words lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const Words& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

TEST(CliCompletion, CommandsSubcommandsOptionsAndTheirValuesFromTheUsageTexts) {
    testing::TempDir dir;
    // The word before the cursor decides: after an option that takes a value its values are
    // offered, otherwise subcommands or options. Matching is by prefix, so --am gives --amount. An
    // unknown command such as bailar yields an empty list with status 0, not an error.
    const struct {
        Words words;
        Words expected;
    } cases[] = {
        {{"ac"}, {"account"}},
        {{"--"}, {"--help", "--version", "--data-dir"}},
        {{"help", "sy"}, {"sync"}},
        {{"tx", ""}, {"add", "delete", "--help"}},
        {{"backup", ""}, {"export", "import", "signin", "list", "create", "restore", "delete", "undo", "--help"}},
        {{"tx", "add", "--type", ""}, {"expense", "income", "creditCharge", "creditPayment", "transfer"}},
        {{"tx", "add", "--type", "income", "--am"}, {"--amount"}},
        {{"account", "add", "--owner", "t"}, {"third"}},
        {{"recurring", "add", "--frequency", ""}, {"monthly", "quarterly", "semiannual", "annual"}},
        {{"key", "set", ""}, {"gemini", "anthropic", "openai"}},
        {{"sync", "--keep-"}, {"--keep-local", "--keep-remote"}},
        {{"list", "accounts", "--"}, {"--json", "--help"}},
        {{"list", "rec"}, {"recurring_charges"}},
        {{"config", "get", "theme"}, {"theme_mode"}},
        {{"tool", "--"}, {"--list", "--help"}},
        // A group whose main form takes a file, beside its sub-commands.
        {{"import", "x.csv", "--fo"}, {"--format"}},
        {{"import", "x.csv", "--format", ""}, {"csv", "ofx", "qif"}},
        {{"import", "undo", "--"}, {"--help"}},
        {{"rule", ""}, {"add", "list", "remove", "--help"}},
        // Where a file name or free text goes, nothing: the shell offers file names.
        {{"backup", "export", ""}, {}},
        {{"--data-dir", ""}, {}},
        {{"tx", "add", "--amount", ""}, {}},
        {{"bailar", ""}, {}},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const auto& w : c.words) typed += w + " ";
        EXPECT_EQ(candidates(dir, c.words), c.expected) << typed;
    }

    const auto commands = candidates(dir, {""});
    for (const char* name : {"account", "tx", "backup", "sync", "help", "--help", "--version", "--data-dir"})
        EXPECT_TRUE(contains(commands, name)) << name;
    // The completion command works but must not advertise itself.
    EXPECT_FALSE(contains(commands, "__complete"));

    // Options already typed are not offered again.
    const auto options = candidates(dir, {"tx", "add", "--amount", "5", "--recurring", "--"});
    EXPECT_FALSE(contains(options, "--amount"));
    EXPECT_FALSE(contains(options, "--recurring"));
    for (const char* name : {"--type", "--account", "--manual", "--installments", "--help"})
        EXPECT_TRUE(contains(options, name)) << name;
}

TEST(CliCompletion, AccountAndCardNamesComeFromTheLedgerOfTheDataDirectoryTyped) {
    testing::TempDir dir;
    // A subdirectory of its own, so the names can be found only if the directory given on the
    // line, or later in the environment, is honoured.
    const auto ledger = (dir / "ledger").string();
    for (const Words& args : {Words{"account", "add", "--name", "Cuenta corriente"}, Words{"account", "add", "--name", "Efectivo"},
                              Words{"card", "add", "--name", "Visa Oro", "--limit", "3000", "--cutoff-day", "10",
                                    "--payment-day", "5"}}) {
        Words withDir = {"--data-dir", ledger};
        withDir.insert(withDir.end(), args.begin(), args.end());
        // Each addition is needed by the cases below, so a failure ends the test here.
        ASSERT_EQ(runCli(dir, withDir).status, 0);
    }
    // Accounts and cards are kept apart: --account, --from and --to offer accounts, --card offers
    // cards. The prefix may contain a space, as in Cuenta c. Once the card's name is given, the
    // update options follow.
    const struct {
        Words words;
        Words expected;
    } cases[] = {
        {{"tx", "add", "--account", ""}, {"Cuenta corriente", "Efectivo"}},
        {{"tx", "add", "--from", "E"}, {"Efectivo"}},
        {{"tx", "add", "--type", "transfer", "--from", "Efectivo", "--to", "Cuenta c"}, {"Cuenta corriente"}},
        {{"tx", "add", "--card", ""}, {"Visa Oro"}},
        {{"debt", "pay", "ID", "--account", "Cu"}, {"Cuenta corriente"}},
        {{"account", "update", ""}, {"Cuenta corriente", "Efectivo"}},
        {{"card", "remove", "V"}, {"Visa Oro"}},
        {{"card", "update", "Visa Oro", "--"}, {"--color", "--cutoff-day", "--limit", "--monthly-spent", "--name",
                                               "--next-payment", "--payment-day", "--help"}},
    };
    for (const auto& c : cases) {
        // The directory precedes the command, just as a user would have typed it, and completion
        // has to step over it to find the command.
        Words words = {"--data-dir", ledger};
        words.insert(words.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(candidates(dir, words), c.expected) << c.words.back();
    }
    // Without --data-dir, the ledger the program would open: LUMAREST_DATA_DIR here.
    const testing::CliOptions env{.environment = {"LUMAREST_DATA_DIR=" + ledger}};
    EXPECT_EQ(candidates(dir, {"tx", "add", "--card", ""}, env), Words{"Visa Oro"});

    // A directory without a ledger offers no names, and a completion never makes one.
    const auto elsewhere = dir / "elsewhere";
    EXPECT_EQ(candidates(dir, {"--data-dir", elsewhere.string(), "tx", "add", "--account", ""}), Words{});
    // Pressing Tab must leave the disk as it was, even for a mistyped path.
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

}  // namespace
}  // namespace lumarest
