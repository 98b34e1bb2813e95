// Backup and restore of the generated ledger of 100,000 transactions, beside
// the three costs no implementation can avoid: deriving the key (100,000
// PBKDF2 rounds), encoding the payload as JSON, and AES-GCM over it. A backup
// adds the database read, the checksum, Base64 and the file; a restore adds parsing,
// checking every row and rewriting the tables with their indexes. Times are
// wall-clock; the CPU column is the whole process (the ledger worker included).

#include <benchmark/benchmark.h>

#include "application/backup/snapshot_files.h"
#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/sync_checksum.h"
#include "ledger_generator.h"
#include "support/temp_dir.h"

namespace lumarest::bench {
namespace {

constexpr const char* kPassword = "una contraseña de backup";

// A private copy of the generated ledger, opened before timing starts.
struct LedgerCopy {
    testing::TempDir dir;
    std::unique_ptr<AppContainer> container;

    LedgerCopy() {
        copyLedger(cachedLedgerFile(), dir.path());
        container = std::make_unique<AppContainer>(AppContainer::Options{.dataDirectory = dir.path()});
        container->ledgerWorkerProvider().run([] {});
    }
    BackupPayload exportAll() {
        auto& source = container->backupDataSourceProvider();
        return container->ledgerWorkerProvider().submitRead([&] { return source.exportAllTables(); }).get();
    }
};

// The generated ledger's payload and its JSON text, made once.
const BackupPayload& payload() {
    static const BackupPayload p = LedgerCopy().exportAll();
    return p;
}
const std::string& plaintext() {
    static const std::string text = encodePayload(payload());
    return text;
}

// Rows read, encoded, hashed, encrypted and written as Base64 to a file, piece by piece.
void BM_BackupExportAndEncrypt(benchmark::State& state) {
    LedgerCopy ledger;
    const auto file = ledger.dir.path() / "backup.encjson";
    for (auto _ : state)
        writeLedgerEnvelope(ledger.container->ledgerWorkerProvider(), ledger.container->backupDataSourceProvider(),
                            kPassword, file);
    state.counters["payload_MB"] = static_cast<double>(plaintext().size()) / 1e6;
    state.counters["envelope_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_BackupExportAndEncrypt)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RestoreDecryptAndImport(benchmark::State& state) {
    LedgerCopy ledger;
    const std::string envelope = BackupEncryptor::encrypt(kPassword, payload());
    auto& source = ledger.container->backupDataSourceProvider();
    for (auto _ : state) {
        const auto restored = BackupEncryptor::decrypt(envelope, kPassword);
        ledger.container->ledgerWorkerProvider().run([&] { source.importAllTables(restored); });
    }
}
BENCHMARK(BM_RestoreDecryptAndImport)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SyncChecksum(benchmark::State& state) {
    LedgerCopy ledger;
    auto& source = ledger.container->backupDataSourceProvider();
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.container->ledgerWorkerProvider().submitRead([&] {
            return SyncChecksum::compute(source);
        }).get());
}
BENCHMARK(BM_SyncChecksum)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor, part by part.
void BM_FloorKeyDerivation(benchmark::State& state) {
    const std::string salt = backup_crypto::randomBytes(16);
    for (auto _ : state) benchmark::DoNotOptimize(backup_crypto::deriveKey(kPassword, salt, kBackupKdfIterations));
}
BENCHMARK(BM_FloorKeyDerivation)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FloorJsonEncoding(benchmark::State& state) {
    payload();
    for (auto _ : state) benchmark::DoNotOptimize(encodePayload(payload()));
}
BENCHMARK(BM_FloorJsonEncoding)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FloorAesGcm(benchmark::State& state) {
    const auto key = backup_crypto::deriveKey(kPassword, "salt", 1);
    const std::string nonce = backup_crypto::randomBytes(12);
    plaintext();
    for (auto _ : state) benchmark::DoNotOptimize(backup_crypto::seal(key, nonce, plaintext()));
}
BENCHMARK(BM_FloorAesGcm)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
