// A process killed with SIGKILL while it imports a backup: the file must hold
// exactly what it held before, as SQLite's write-ahead log promises.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <utility>
#include <thread>

#include "backup_test_support.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/envelope_reader.h"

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
        return startChild([&](AppContainer& child) {
            child.ledgerWorkerProvider().run([&] {
                child.backupDataSourceProvider().importAllTables(payload);
                onImported();
            });
        });
    }
    // Forks a child that opens the ledger and runs `work` on it.
    pid_t startChild(const std::function<void(AppContainer&)>& work) {
        container.reset();
        const pid_t pid = ::fork();
        if (pid == 0) {
            AppContainer child(AppContainer::Options{.dataDirectory = dir.path()});
            work(child);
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

// Passes a stream on unchanged and, once `after` bytes have gone by, calls `then`.
class Tripwire : public std::streambuf {
public:
    Tripwire(std::streambuf& source, std::size_t after, std::function<void()> then)
        : source_(source), after_(after), then_(std::move(then)) {}

private:
    int_type underflow() override {
        if (passed_ >= after_ && then_) std::exchange(then_, nullptr)();
        const auto n = source_.sgetn(buffer_, sizeof buffer_);
        if (n <= 0) return traits_type::eof();
        passed_ += static_cast<std::size_t>(n);
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

    std::streambuf& source_;
    std::size_t after_, passed_ = 0;
    std::function<void()> then_;
    char buffer_[4096];
};

// A restore streaming an envelope file, killed half-way through its payload:
// rows have been read, decrypted and written inside the transaction, nothing
// has been authenticated or committed.
TEST_F(ImportCrashTest, KilledHalfWayThroughAStreamedRestore) {
    importAll(samplePayload());
    const auto before = dump();
    const auto payload = largePayload();
    const auto file = dir / "restaurar.encjson";
    std::ofstream(file, std::ios::binary) << BackupEncryptor::encrypt("clave", payload, {.iterations = 1000});
    const std::size_t half = encodePayload(payload).size() / 2;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = startChild([&](AppContainer& child) {
        std::ifstream in(file, std::ios::binary);
        const EnvelopeReader envelope(in);
        DecryptedPayload decrypted(in, envelope, "clave");
        Tripwire tripwire(*decrypted.text().rdbuf(), half, [&] {
            ::write(ready[1], "x", 1);
            ::pause();
        });
        std::istream text(&tripwire);
        child.ledgerWorkerProvider().run(
            [&] { child.backupDataSourceProvider().importAllTables(text, [&] { decrypted.verify(); }); });
    });
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_TRUE(kill(pid));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace lumarest::testing
