/*
 * Drives the command-line program through runCli and judges it by exit status, standard output and
 * standard error. Every test gets its own temporary directory, and the ledger is chosen there
 * either by the --data-dir flag or by an environment variable, so tests share no data. Within a
 * test the calls do share a ledger, and their order matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "support/cli_runner.h"

namespace lumarest {
namespace {

using testing::runCli;

TEST(Cli, InitReportsEachStageAndListPrintsRowJson) {
    testing::TempDir dir;
    const auto cli = [&](std::vector<std::string> args) {
        // The flag goes in front of the command, so all calls in this test meet the same ledger
        // and the second init finds the first one's rows.
        args.insert(args.begin(), {"--data-dir", (dir / "ledger").string()});
        return runCli(dir, std::move(args));
    };
    const auto init = cli({"init"});
    ASSERT_EQ(init.status, 0) << init.err;
    EXPECT_NE(init.out.find("category_seeding: 14"), std::string::npos) << init.out;

    const auto list = cli({"list", "categories", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    const auto rows = nlohmann::ordered_json::parse(list.out);
    ASSERT_EQ(rows.size(), 14u);
    std::vector<std::string> members;
    for (const auto& [key, value] : rows[0].items()) members.push_back(key);
    // ordered_json keeps members in the order they were printed; plain json would sort them and
    // hide a changed order.
    EXPECT_EQ(members, (std::vector<std::string>{"id", "key", "label", "type", "icon", "color", "createdAt"}));
    EXPECT_EQ(rows[0]["label"], "Cobro préstamo");  // label order
    EXPECT_EQ(rows[0]["createdAt"].get<std::int64_t>() % 1000, 0);

    const auto again = cli({"init"});
    EXPECT_NE(again.out.find("category_seeding: 0"), std::string::npos) << again.out;

    const auto empty = cli({"list", "recurring_charges", "--json"});
    // A table without rows still prints parseable JSON here, not empty output.
    EXPECT_EQ(empty.out, "[]\n");
    const auto text = cli({"list", "config"});
    EXPECT_EQ(text.out, "key\tvalue\n");
}

TEST(Cli, TheEnvironmentChoosesTheDataDirectoryUnlessTheFlagDoes) {
    testing::TempDir dir;
    const testing::CliOptions env{.environment = {"LUMAREST_DATA_DIR=" + (dir / "from-env").string()}};
    ASSERT_EQ(runCli(dir, {"init"}, env).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "from-env" / "corvalune.sqlite"));
    // The variable is still set in this call, so a file under from-flag shows that the flag wins.
    ASSERT_EQ(runCli(dir, {"--data-dir", (dir / "from-flag").string(), "init"}, env).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "from-flag" / "corvalune.sqlite"));
}

TEST(Cli, MistakesGiveSpanishMessagesAndNonZeroStatus) {
    testing::TempDir dir;
    const auto cli = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", dir.path().string()});
        return runCli(dir, std::move(args));
    };
    const struct { std::vector<std::string> args; const char* message; } cases[] = {
        {{"list", "movimientos"}, "Tabla desconocida: movimientos"},
        {{"list"}, "uso: lumarest-cli list"},
        {{"list", "accounts", "--xml"}, "uso: lumarest-cli list"},
        {{"bailar"}, "Comando desconocido: bailar"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_NE(run.status, 0) << c.args.back();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.back() << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args.back();
    }
    { std::ofstream(dir / "corvalune.sqlite") << "no soy SQLite"; }
    // The file now holds plain text, which SQLite refuses to open as a database. This comes last
    // because the cases above use the same directory.
    const auto broken = cli({"init"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("no es una base de datos"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace lumarest
