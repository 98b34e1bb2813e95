/*
 * Checks the help and version texts and the usage printed after a mistake, and ties them together
 * so they can't drift apart. One test asks for help in many forms and verifies that no data
 * directory appears. Another mistypes each listed command and requires the same usage text inside
 * that command's help. The last covers unknown and absent commands.
 */
#include <gtest/gtest.h>

#include "lumarest_version.h"
#include "support/cli_runner.h"

namespace lumarest {
namespace {

using testing::runCli;

TEST(CliHelp, HelpAndVersionAnswerBeforeAnyDataDirectoryIsTouched) {
    testing::TempDir dir;
    // Neither directory is created here. One is named by the option and the other by the
    // environment, so a command that opened its ledger before answering would leave one of them
    // behind.
    const auto flagDir = dir / "de-la-opcion", envDir = dir / "del-entorno";
    const testing::CliOptions env{.environment = {"LUMAREST_DATA_DIR=" + envDir.string()}};
    // The last entry shows that --help wins even after other options of an incomplete command; tx
    // add must not complain about what is missing.
    const std::vector<std::vector<std::string>> asks = {
        {"--help"}, {"help"}, {"--version"}, {"--data-dir", flagDir.string(), "--help"}, {"help", "sync"},
        {"sync", "--help"}, {"ask", "--help"}, {"init", "--help"}, {"tx", "add", "--amount", "5", "--help"}};
    for (const auto& args : asks) {
        const auto run = runCli(dir, args, env);
        EXPECT_EQ(run.status, 0) << args.back() << ": " << run.err;
        // Requested help goes to standard output and leaves the error stream empty, unlike the
        // usage after a mistake.
        EXPECT_EQ(run.err, "") << args.back();
        EXPECT_FALSE(run.out.empty()) << args.back();
    }
    EXPECT_FALSE(std::filesystem::exists(flagDir));
    EXPECT_FALSE(std::filesystem::exists(envDir));

    const auto version = runCli(dir, {"--version"}).out;
    // The expected version comes from the program's own header, so a new release needs no change
    // here.
    EXPECT_TRUE(version.starts_with(std::string("lumarest-cli ") + kLumarestVersion + "\nCopyright (C) ")) << version;
    EXPECT_NE(version.find("GPLv3+"), std::string::npos) << version;
    const auto help = runCli(dir, {"--help"}).out;
    for (const char* line : {"uso: lumarest-cli [--data-dir DIR] COMANDO [ARGUMENTOS]\n",
                             "\n  account    Crea, cambia o borra cuentas propias y de terceros\n",
                             "\n  help       Muestra el uso de un comando\n", "\n  --version       muestra la versión"})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    // The bare help command and --help must give identical text.
    EXPECT_EQ(runCli(dir, {"help"}).out, help);
}

// A command's help is its summary and the usage it prints when mistyped,
// however it is asked for.
TEST(CliHelp, EachCommandShowsTheUsageItPrintsWhenMistyped) {
    testing::TempDir dir;
    // Each case has words that are certain to be refused, and one line its usage must contain.
    // Entries starting with two spaces are later lines of a usage that lists several forms.
    const struct {
        const char* command;
        std::vector<std::string> mistyped;
        const char* usage;
    } cases[] = {
        {"account", {"account"}, "  lumarest-cli [--data-dir DIR] account add --name NAME [--balance AMOUNT]"},
        {"tx", {"tx", "pagar"}, "  lumarest-cli [--data-dir DIR] tx delete ID"},
        {"key", {"key"}, "  lumarest-cli [--data-dir DIR] key set gemini|anthropic|openai"},
        {"list", {"list"}, "uso: lumarest-cli list TABLA [--json]"},
        {"tool", {"tool"}, "uso: lumarest-cli tool NOMBRE ['ARGUMENTOS-JSON'] | lumarest-cli tool --list"},
        {"config", {"config", "get"}, "uso: lumarest-cli config get CLAVE | lumarest-cli config set CLAVE VALOR"},
        {"backup", {"backup"}, "  lumarest-cli [--data-dir DIR] backup restore|delete NOMBRE"},
        {"sync", {"sync", "--both"}, "uso: lumarest-cli [--data-dir DIR] sync [--keep-local|--keep-remote]\n"},
        {"ask", {"ask"}, "uso: lumarest-cli ask 'PREGUNTA'"},
        {"mcp", {"mcp", "extra"}, "uso: lumarest-cli [--data-dir DIR] mcp"},
        {"import", {"import"}, "  lumarest-cli [--data-dir DIR] import undo [BATCH]"},
        {"export", {"export"}, "  lumarest-cli [--data-dir DIR] export FILE --format csv"},
        {"rule", {"rule", "borrar"}, "  lumarest-cli [--data-dir DIR] rule remove ID|TEXT"},
    };
    for (const auto& c : cases) {
        auto mistypedArgs = c.mistyped;
        mistypedArgs.insert(mistypedArgs.begin(), {"--data-dir", dir.path().string()});
        const auto mistyped = runCli(dir, mistypedArgs);
        // Fatal, because the captured error text is what the help is compared with below.
        ASSERT_EQ(mistyped.status, 2) << c.command << ": " << mistyped.err;
        ASSERT_NE(mistyped.err.find(c.usage), std::string::npos) << mistyped.err;

        const auto help = runCli(dir, {"help", c.command});
        EXPECT_EQ(help.status, 0) << c.command;
        EXPECT_TRUE(help.out.starts_with(std::string(c.command) + ": ")) << help.out;
        // The whole error output must appear inside the help, not just the sample line, so the
        // mistyped run may print nothing but the usage.
        EXPECT_NE(help.out.find(mistyped.err), std::string::npos) << "help " << c.command << ":\n" << help.out;
        // Both ways of asking give the same text, byte for byte.
        EXPECT_EQ(runCli(dir, {c.command, "--help"}).out, help.out) << c.command;
    }
    // The init command is not in the table, so its usage is checked directly.
    const auto init = runCli(dir, {"help", "init"});
    EXPECT_NE(init.out.find("uso: lumarest-cli [--data-dir DIR] init\n"), std::string::npos) << init.out;
}

TEST(CliHelp, HelpOfAnUnknownCommandIsAMistake) {
    testing::TempDir dir;
    const auto run = runCli(dir, {"help", "bailar"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The unknown word is named first, then comes the general usage, and the list of commands
    // follows further down.
    EXPECT_TRUE(run.err.starts_with("Comando desconocido: bailar\nuso: lumarest-cli [--data-dir DIR] COMANDO")) << run.err;
    EXPECT_NE(run.err.find("comandos: account, ask, backup,"), std::string::npos) << run.err;

    // With no command at all the usage comes first, as there is no word to name, and the status is
    // still 2.
    const auto none = runCli(dir, {});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.starts_with("uso: lumarest-cli [--data-dir DIR] COMANDO [ARGUMENTOS]\n")) << none.err;
}

}  // namespace
}  // namespace lumarest
