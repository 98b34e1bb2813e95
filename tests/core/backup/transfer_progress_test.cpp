// How far an export and a restore have gone, as the settings screen and the CLI show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "application/backup/ledger_snapshot.h"
#include "application/backup/snapshot_files.h"
#include "application/backup/transfer_progress.h"
#include "backup_test_support.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

const std::string kPassword = "clave de progreso";

struct Report {
    std::uint64_t done, total;
    std::thread::id thread;
};

// Every report, with the thread that made it (the core reports from the ledger worker).
class Recorder {
public:
    TransferProgress progress() {
        return [this](std::uint64_t done, std::uint64_t total) {
            std::lock_guard lock(mutex_);
            reports_.push_back({done, total, std::this_thread::get_id()});
        };
    }
    std::vector<Report> reports() {
        std::lock_guard lock(mutex_);
        return reports_;
    }

private:
    std::mutex mutex_;
    std::vector<Report> reports_;
};

// Reports before the last move forward, stay below the total and carry it unchanged.
void expectRisingBelow(const std::vector<Report>& reports, std::uint64_t total, std::thread::id worker) {
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i));
        EXPECT_EQ(reports[i].total, total);
        EXPECT_LT(reports[i].done, total);
        EXPECT_EQ(reports[i].thread, worker);
        if (i > 0) {
            EXPECT_GT(reports[i].done, reports[i - 1].done);
        }
    }
}

TEST(ProgressSteps, ReportsAboutAHundredStepsAndTheTotalOnlyWhenFinished) {
    const struct {
        std::uint64_t total;
        std::uint64_t by;  // how much each advance moves
        std::size_t least;  // reports before the end: every step the advances pass
    } cases[] = {{1'000'000, 1, 99}, {1'000'000, 65'536, 15}, {250, 1, 83}, {7, 1, 6}, {0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " by " + std::to_string(c.by));
        std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
        ProgressSteps steps([&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); },
                            c.total);
        for (std::uint64_t done = c.by; done < c.total + c.by; done += c.by) steps.advance(std::min(done, c.total));
        EXPECT_LE(reports.size(), ProgressSteps::kSteps);
        for (const auto& [done, total] : reports) EXPECT_LT(done, total) << "the total waits for finish()";
        EXPECT_GE(reports.size(), c.least);
        if (c.total > 0) {
            EXPECT_EQ(reports.front(), std::pair(std::uint64_t{0}, c.total)) << "started at once";
        }
        steps.finish();
        EXPECT_EQ(reports.back(), std::pair(c.total, c.total));
    }
    ProgressSteps silent({}, 10);  // nobody listening: nothing to call
    silent.advance(5);
    silent.finish();
}

TEST(ProgressPercent, IsTheWholePercentDoneAndFullWhenThereIsNothingToDo) {
    EXPECT_EQ(percentOf(0, 200), 0);
    EXPECT_EQ(percentOf(1, 200), 0);
    EXPECT_EQ(percentOf(199, 200), 99);
    EXPECT_EQ(percentOf(200, 200), 100);
    EXPECT_EQ(percentOf(3'000'000'000'000, 4'000'000'000'000), 75);
    EXPECT_EQ(percentOf(0, 0), 100);
}

// A backup is an export then an upload; a restore a download then the
// import: each phase fills its half of one bar, whatever its own units.
TEST(ProgressPhase, EachPhaseFillsItsShareOfOneBarInWholePercents) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> whole;
    const TransferProgress bar = [&](std::uint64_t done, std::uint64_t total) { whole.emplace_back(done, total); };
    auto rows = progressPhase(bar, 0, 2);
    auto bytes = progressPhase(bar, 1, 2);
    for (std::uint64_t done = 0; done <= 7; ++done) rows(done, 7);
    const auto half = whole.back();
    EXPECT_EQ(half.first * 2, half.second) << "the first phase ends at the bar's middle";
    for (std::uint64_t done = 0; done <= 300'000'000; done += 16'384) bytes(done, 300'000'000);
    bytes(300'000'000, 300'000'000);

    EXPECT_LE(whole.size(), 102u) << "one report per whole percent, not one per network piece";
    EXPECT_EQ(whole.front().first, 0u);
    EXPECT_EQ(whole.back().first, whole.back().second) << "full once the last phase is";
    for (std::size_t i = 1; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].second, whole[0].second);
        // Rising; only where one phase ends and the next starts may a percent come twice.
        EXPECT_GE(whole[i].first, whole[i - 1].first);
        if (whole[i].first != half.first) {
            EXPECT_GT(percentOf(whole[i].first, whole[i].second), percentOf(whole[i - 1].first, whole[i - 1].second));
        }
    }
    const auto before = whole.size();
    bytes(100, 0);  // a phase with nothing to do counts as done
    EXPECT_EQ(whole.size(), before) << "the same percent again is not repeated";
    EXPECT_FALSE(progressPhase({}, 0, 2)) << "nobody listening: nothing to call";
}

class TransferProgressTest : public testing::BackupLedgerTest {
protected:
    // The sample rows and some thousands of transactions: many pieces of text.
    void SetUp() override {
        auto payload = testing::samplePayload();
        for (int i = 0; i < 2500; ++i)
            payload.rows<TransactionsRow>().push_back({"tx-p" + std::to_string(i), "expense", 100 + i,
                                                       "Compra nº " + std::to_string(i) + " en el mercado de abastos",
                                                       "food", std::nullopt, "Ahorros", std::nullopt, std::nullopt,
                                                       std::nullopt, "2025-03-07", 1741350896 + i});
        importAll(payload);
    }
    std::thread::id workerThread() {
        return job([] { return std::this_thread::get_id(); });
    }
    std::filesystem::path exportTo(const std::string& name) {
        const auto file = dir / name;
        writeLedgerEnvelope(container->ledgerWorkerProvider(), source(), kPassword, file);
        return file;
    }
    std::uint64_t restore(const std::filesystem::path& file, const std::string& password, Recorder& recorder) {
        return LedgerEnvelopeFile(file).restore(container->ledgerWorkerProvider(), source(), password, {},
                                                recorder.progress());
    }
};

TEST_F(TransferProgressTest, AnExportCountsItsRowsOnTheWorkerUpToTheLedgersRowCount) {
    Recorder recorder;
    std::stringstream out;
    const auto rows = writeLedgerSnapshot(container->ledgerWorkerProvider(), source(), kPassword, out,
                                          recorder.progress());
    const auto reports = recorder.reports();
    ASSERT_GE(reports.size(), 3u) << "a few reports along the way, then the end";
    EXPECT_EQ(reports.back().done, rows);
    EXPECT_EQ(reports.back().total, rows);
    expectRisingBelow({reports.begin(), reports.end() - 1}, rows, workerThread());
}

// The bar's first half follows the file's bytes, its second the indexes built
// after the rows, so it does not stop short of the end while they are built.
TEST_F(TransferProgressTest, ARestoreCountsTheFilesBytesThenTheIndexesAndEndsAfterThem) {
    const auto file = exportTo("progreso.encjson");
    const auto size = std::filesystem::file_size(file);
    const auto before = exportAll();
    importAll(testing::samplePayload());

    Recorder recorder;
    restore(file, kPassword, recorder);
    EXPECT_EQ(exportAll(), before);
    const auto reports = recorder.reports();
    ASSERT_GE(reports.size(), 10u);
    EXPECT_EQ(reports.front().done, 0u) << "shown as started at once";
    EXPECT_EQ(reports.back().done, 2 * size);
    EXPECT_EQ(reports.back().total, 2 * size);
    const auto readingEnd = std::find_if(reports.begin(), reports.end(), [&](const Report& r) { return r.done >= size; });
    ASSERT_NE(readingEnd, reports.end());
    ASSERT_NE(readingEnd, reports.begin());
    EXPECT_GT(std::prev(readingEnd)->done, size * 9 / 10) << "the bytes read reach the payload's end";
    EXPECT_GE(std::distance(readingEnd, reports.end() - 1), 5) << "each index built moves the bar";
    EXPECT_GT(reports[reports.size() - 2].done, size * 3 / 2) << "the last step before the end is the search index";
    expectRisingBelow({reports.begin(), reports.end() - 1}, 2 * size, workerThread());
}

// A restore that fails once it read much of the file never looks complete,
// and the ledger stays as it was.
TEST_F(TransferProgressTest, AFailedRestoreNeverReportsItsEnd) {
    const auto good = exportTo("bueno.encjson");
    const std::string text = testing::readText(good);
    const auto truncated = dir / "cortado.encjson";
    std::ofstream(truncated, std::ios::binary) << text.substr(0, text.size() * 3 / 4) << R"(","checksum":"x"})";
    importAll(testing::samplePayload());
    const auto before = dump();

    const struct {
        const char* what;
        std::filesystem::path file;
        std::string password;
    } cases[] = {{"wrong password", good, "otra clave"}, {"truncated file", truncated, kPassword}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        EXPECT_THROW(restore(c.file, c.password, recorder), BackupException);
        const auto reports = recorder.reports();
        EXPECT_FALSE(reports.empty()) << "it had gone some way";
        for (const auto& report : reports) EXPECT_LT(report.done, report.total);
        EXPECT_EQ(dump(), before);
    }
}

}  // namespace
}  // namespace lumarest
