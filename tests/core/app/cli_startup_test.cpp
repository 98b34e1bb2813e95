#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/cli_runner.h"

// What lumarest-cli loads. The ledger commands must start without Qt, D-Bus,
// libcurl or a TLS library: scripts call them in loops, and loading those was
// most of their time. What reaches the network or the keyring comes from the
// CLI's remote module, loaded by the commands that need it.

namespace lumarest {
namespace {

using testing::CliOptions;
using testing::runCli;

// The loader's own account (LD_DEBUG=files) of every library it loads, on stderr.
const CliOptions kLoaderTrace{.environment = {"LD_DEBUG=files", "LUMAREST_BACKUP_PASSWORD=clave de prueba"}};

// The libraries a run loaded that a ledger command must not: the keyring's
// (Qt, QtKeychain, D-Bus, ICU), the network's (libcurl, cpp-httplib, TLS) and
// the module that brings them.
std::vector<std::string> remoteLibrariesLoaded(const std::string& trace) {
    static const std::regex kLoaded(
        R"(file=\S*(libQt6\w*|libqt6keychain|libdbus-1|libicu\w*|libcurl|libcpp-httplib|libssl|libgnutls|lumarest-cli-remote)\S*)");
    std::vector<std::string> found;
    for (std::sregex_iterator it(trace.begin(), trace.end(), kLoaded), end; it != end; ++it) found.push_back((*it)[0]);
    return found;
}

// What the program itself wrote on stderr, for a failure's message.
std::string withoutLoaderTrace(const std::string& err) {
    static const std::regex kTraceLine(R"(^ *[0-9]+:.*\n?)", std::regex::multiline);
    return std::regex_replace(err, kTraceLine, "");
}

TEST(CliStartup, LedgerCommandsLoadNeitherTheKeyringNorTheNetwork) {
    testing::TempDir dir;
    const std::string ledger = (dir / "ledger").string();
    const std::vector<std::vector<std::string>> commands = {
        {"init"},
        {"account", "add", "--name", "Ahorros", "--balance", "250"},
        {"tx", "add", "--type", "expense", "--amount", "12.50", "--account", "Ahorros", "--description", "Café"},
        {"import", std::string(LUMAREST_IMPORT_SAMPLES) + "/statement_102.ofx", "--account", "Ahorros"},
        {"list", "accounts"},
        {"list", "transactions", "--json"},
        {"config", "set", "monthly_budget", "1500"},
        {"config", "get", "monthly_budget"},
        {"backup", "export", (dir / "ledger.backup").string()},
        {"__complete", "--data-dir", ledger, "account", "update", ""},
    };
    for (auto args : commands) {
        if (args[0] != "__complete") args.insert(args.begin(), {"--data-dir", ledger});
        const auto run = runCli(dir, args, kLoaderTrace);
        const std::string command = args[args[0] == "--data-dir" ? 2 : 0];
        EXPECT_EQ(run.status, 0) << command << ": " << withoutLoaderTrace(run.err);
        EXPECT_EQ(remoteLibrariesLoaded(run.err), std::vector<std::string>{}) << command;
    }
}

TEST(CliStartup, ACloudCommandLoadsTheRemoteModuleWhenItNeedsIt) {
    testing::TempDir dir;
    const auto run = runCli(dir, {"--data-dir", dir.path().string(), "backup", "list"}, kLoaderTrace);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Conecta un proveedor primero"), std::string::npos) << run.err;
    const auto loaded = remoteLibrariesLoaded(run.err);
    const auto named = [&](const std::string& library) {
        return std::any_of(loaded.begin(), loaded.end(), [&](const auto& file) { return file.find(library) != file.npos; });
    };
    EXPECT_TRUE(named("lumarest-cli-remote.so"));
    EXPECT_TRUE(named("libcurl"));
}

TEST(CliStartup, WithoutAUsableModuleLedgerCommandsRunAndRemoteOnesSayWhy) {
    testing::TempDir dir;
    // A copy of the program beside a module file the loader refuses.
    const auto program = dir / "bin" / "lumarest-cli";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(LUMAREST_CLI_PATH, program);
    std::ofstream(program.parent_path() / "lumarest-cli-remote.so") << "no es una biblioteca";
    const CliOptions options{.environment = {"LUMAREST_DATA_DIR=" + (dir / "ledger").string()}, .program = program};

    ASSERT_EQ(runCli(dir, {"account", "add", "--name", "Ahorros"}, options).status, 0);
    const auto list = runCli(dir, {"list", "accounts"}, options);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("\tAhorros\t"), std::string::npos) << list.out;

    // The network's commands and the keyring's say which file is broken, and change nothing.
    const std::string why = "Error: No se pudo cargar " + (program.parent_path() / "lumarest-cli-remote.so").string();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"backup", "list"}, {"key", "status", "openai"},
                                                 {"ask", "¿Cuánto gasté?"}}) {
        const auto run = runCli(dir, args, options);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.err.rfind(why, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("reinstala Lumarest\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(runCli(dir, {"list", "accounts"}, options).out, list.out);
}

}  // namespace
}  // namespace lumarest
