// lumarest-cli killed with SIGKILL in the middle of importing a large file:
// the ledger file holds exactly what it held before, as one ledger operation
// in SQLite's write-ahead log promises.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../ledger/cli_ledger_test_support.h"
#include "support/raw_sqlite.h"

namespace lumarest::testing {
namespace {

// Whether another process holds the file's write lock right now.
bool writeLockHeld(RawSqlite& probe) {
    try {
        probe.exec("BEGIN IMMEDIATE");
    } catch (const std::runtime_error&) {
        return true;
    }
    probe.exec("ROLLBACK");
    return false;
}

TEST_F(CliLedgerTest, AnImportKilledMidwayLeavesTheLedgerAsItWas) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"tx", "add", "--type", "expense", "--amount", "1", "--account", "Ahorros", "--description", "Antes"});
    const auto big = dir / "grande.csv";
    {
        std::ofstream csv(big);
        csv << "Fecha,Concepto,Monto\n";
        for (int i = 0; i < 100000; ++i)
            csv << "2024-" << (i % 12 + 1 < 10 ? "0" : "") << i % 12 + 1 << "-15,Compra número " << i << ",-" << 1 + i % 97
                << ".25\n";
    }
    const auto before = state();
    container.reset();

    std::vector<std::string> args = {LUMAREST_CLI_PATH, "--data-dir", dir.path().string(), "import", big.string(),
                                     "--account", "Ahorros"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The import's own operation holds the write lock for a long while; the
    // opening's migration only for a moment.
    RawSqlite probe(file());
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> lockedSince;
    bool exited = false;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (!writeLockHeld(probe)) lockedSince.reset();
        else if (!lockedSince) lockedSince = Clock::now();
        else if (Clock::now() - *lockedSince > std::chrono::milliseconds(300)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(exited) << "the import ended before it could be killed";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    EXPECT_EQ(probe.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(probe.scalar("SELECT count(*) FROM import_batches"), "0");
    container = open();
    EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace lumarest::testing
