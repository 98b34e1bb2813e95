// Sync over the generated ledger (100,000 transactions, or
// LUMAREST_BENCH_TRANSACTIONS), with the cloud folder in memory so that only
// the local work is timed:
// - a sync with nothing to do, against its floor: one ledger job that reads a row;
// - the ledger fingerprint recomputed after a write, beside the envelope
//   checksum of the same data (the whole export, encoded and hashed);
// - the copy kept before a replacement, beside copying the file's bytes;
// - a restore's import, with the per-row triggers and indexes set aside.

#include <benchmark/benchmark.h>

#include "application/backup/cloud_backup.h"
#include "application/backup/sync_service.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/sync_checksum.h"
#include "data/database/ledger_copy.h"
#include "data/sync/ledger_fingerprint.h"
#include "data/sync/sync_local_state.h"
#include "domain/repositories/repositories.h"
#include "open_ledger.h"
#include "platform/private_files.h"
#include "support/in_memory_backup_storage.h"

namespace lumarest::bench {
namespace {

constexpr const char* kPassword = "una contraseña de sync";

// The generated ledger with Google Drive chosen over an in-memory folder, synced once.
class SyncedLedger : public OpenLedger {
public:
    SyncedLedger() : OpenLedger(folderStorage()) {
        cloud().setProvider(BackupProviderType::googleDrive);
        cloud().runSync(kPassword, CloudBackup::WhenBusy::wait);
    }
    CloudBackup& cloud() { return container().cloudBackupProvider(); }

private:
    static CloudBackup::StorageFactory folderStorage() {
        auto folder = std::make_shared<testing::InMemoryBackupStorage>();
        return [folder](const BackupSettings& settings) {
            if (settings.provider != BackupProviderType::googleDrive) return CloudBackup::Storage{};
            return CloudBackup::Storage{folder, nullptr};
        };
    }
};

void BM_SyncWithNothingToDo(benchmark::State& state) {
    SyncedLedger ledger;
    for (auto _ : state) {
        if (ledger.cloud().runSync(kPassword, CloudBackup::WhenBusy::wait) != SyncOutcome::noop)
            state.SkipWithError("the sync moved data");
    }
}
BENCHMARK(BM_SyncWithNothingToDo)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: one ledger job reading one row.
void BM_FloorOneLedgerRead(benchmark::State& state) {
    OpenLedger ledger;
    auto& config = ledger.container().configRepositoryProvider();
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.worker().submitRead([&] { return config.get("sync_last_checksum"); }).get());
}
BENCHMARK(BM_FloorOneLedgerRead)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LedgerFingerprint(benchmark::State& state) {
    OpenLedger ledger;
    auto& db = ledger.container().appDatabaseProvider();
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.worker().submitRead([&] { return computeLedgerFingerprint(db); }).get());
}
BENCHMARK(BM_LedgerFingerprint)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What sync computed before: the envelope checksum of the whole export.
void BM_EnvelopeChecksumOfTheSameData(benchmark::State& state) {
    OpenLedger ledger;
    auto& source = ledger.container().backupDataSourceProvider();
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.worker().submitRead([&] { return SyncChecksum::compute(source); }).get());
}
BENCHMARK(BM_EnvelopeChecksumOfTheSameData)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_KeepTheReplacedLedger(benchmark::State& state) {
    OpenLedger ledger;
    const auto file = ledger.container().databaseFile();
    for (auto _ : state) {
        PrivateTempFile copy(ledger.directory(), "copia");
        ledger.worker().run([&] { copyCommittedLedger(file, copy.path()); });
        state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(copy.path())) / 1e6;
    }
}
BENCHMARK(BM_KeepTheReplacedLedger)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the file's bytes copied (after a checkpoint, the whole ledger).
void BM_FloorCopyTheFile(benchmark::State& state) {
    OpenLedger ledger;
    const auto file = ledger.container().databaseFile();
    for (auto _ : state) {
        PrivateTempFile copy(ledger.directory(), "copia");
        std::filesystem::copy_file(file, copy.path(), std::filesystem::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_FloorCopyTheFile)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A restore's import of the whole ledger, which sets the per-row triggers and
// the indexes aside while it writes and builds them once after.
void BM_ImportTheWholeLedger(benchmark::State& state) {
    OpenLedger ledger;
    auto& source = ledger.container().backupDataSourceProvider();
    auto& db = ledger.container().appDatabaseProvider();
    const BackupPayload payload = ledger.worker().submitRead([&] { return source.exportAllTables(); }).get();
    for (auto _ : state) {
        state.PauseTiming();
        // Kept, so that the triggers have something to drop.
        ledger.worker().run([&] { SyncLocalState(db).currentFingerprint(); });
        state.ResumeTiming();
        ledger.worker().run([&] { source.importAllTables(payload); });
    }
}
BENCHMARK(BM_ImportTheWholeLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lumarest::bench
