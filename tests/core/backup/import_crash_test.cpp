// A process killed with SIGKILL while it imports a backup: the file must hold
// exactly what it held before, as SQLite's write-ahead log promises.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backup_test_support.h"

namespace lumarest::testing {
namespace {

// A payload large enough that its pages spill into the write-ahead log before
// the import commits (the page cache holds 32 MiB).
BackupPayload largePayload() {
    BackupPayload payload = samplePayload();
    auto& transactions = payload.rows<TransactionsRow>();
    for (int i = 0; i < 200000; ++i)
        transactions.push_back({"big-" + std::to_string(i), "expense", 100 + i, "Compra número " + std::to_string(i),
                                "food", std::nullopt, "Ahorros", std::nullopt, std::nullopt, std::nullopt,
                                "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15",
                                1700000000 + i});
    return payload;
}

class ImportCrashTest : public BackupLedgerTest {
protected:
    // Forks a child that imports `payload`; `onImported` runs in the child
    // inside the import's job, after every write and before the commit.
    pid_t startImport(const BackupPayload& payload, const std::function<void()>& onImported) {
        container.reset();
        const pid_t pid = ::fork();
        if (pid == 0) {
            AppContainer child(AppContainer::Options{.dataDirectory = dir.path()});
            child.ledgerWorkerProvider().run([&] {
                child.backupDataSourceProvider().importAllTables(payload);
                onImported();
            });
            ::_exit(0);
        }
        return pid;
    }
    // Kills the child; true when it was still running.
    static bool kill(pid_t pid) {
        const bool running = ::waitpid(pid, nullptr, WNOHANG) == 0;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return running;
    }
};

TEST_F(ImportCrashTest, KilledAfterEveryWriteButBeforeTheCommit) {
    importAll(samplePayload());
    const auto before = dump();
    const auto payload = largePayload();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = startImport(payload, [&] {
        ::write(ready[1], "x", 1);
        ::pause();
    });
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_TRUE(kill(pid));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(dump(), before);
}

TEST_F(ImportCrashTest, KilledWhileTheImportIsWritingItsPagesToTheLog) {
    importAll(samplePayload());
    const auto before = dump();
    const auto payload = largePayload();
    const auto wal = dir / "corvalune.sqlite-wal";
    const pid_t pid = startImport(payload, [] {});
    // Uncommitted pages reach the log once the page cache is full.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    const auto walSize = [&]() -> std::uintmax_t {
        std::error_code error;
        const auto size = std::filesystem::file_size(wal, error);
        return error ? 0 : size;
    };
    while (walSize() < (8u << 20) && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(kill(pid)) << "the import ended before it could be killed part-way";
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace lumarest::testing
