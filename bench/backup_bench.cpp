// Backup and restore of the generated ledger of 100,000 transactions, beside
// the three costs no implementation can avoid: deriving the key (100,000
// PBKDF2 rounds), encoding the payload as JSON, and AES-GCM over it. A backup
// adds the database read, the checksum, Base64 and the file; a restore adds parsing,
// checking every row and rewriting the tables, then building their indexes. Times are
// wall-clock; the CPU column is the whole process (the ledger worker included).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "application/backup/snapshot_files.h"
#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/sync_checksum.h"
#include "data/database/tables/table_sql.h"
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

// The ledger's own envelope read from a file, decoded, decrypted, parsed and
// written row by row, the indexes and the search index built after.
void BM_RestoreDecryptAndImport(benchmark::State& state) {
    LedgerCopy ledger;
    auto& worker = ledger.container->ledgerWorkerProvider();
    auto& source = ledger.container->backupDataSourceProvider();
    const auto file = ledger.dir.path() / "restore.encjson";
    writeLedgerEnvelope(worker, source, kPassword, file);
    for (auto _ : state) restoreLedgerEnvelope(worker, source, file, kPassword, {});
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

// A restore's floor beside AES-GCM (decryption costs as much): the payload's
// text only checked as JSON, and its rows inserted into an empty file with
// no index but the keys, in one transaction.
void BM_FloorPayloadParse(benchmark::State& state) {
    plaintext();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(plaintext()));
}
BENCHMARK(BM_FloorPayloadParse)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void bindColumn(sqlite3_stmt* stmt, int index, const std::string& value) {
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}
void bindColumn(sqlite3_stmt* stmt, int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
void bindColumn(sqlite3_stmt* stmt, int index, bool value) { sqlite3_bind_int(stmt, index, value ? 1 : 0); }
template <class T>
void bindColumn(sqlite3_stmt* stmt, int index, const std::optional<T>& value) {
    if (value) bindColumn(stmt, index, *value);
    else sqlite3_bind_null(stmt, index);
}

void BM_FloorBulkInsert(benchmark::State& state) {
    payload();
    for (auto _ : state) {
        state.PauseTiming();
        testing::TempDir dir;
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() / "vacio.sqlite").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        forEachTable([&]<class Row>() { sqlite3_exec(db, createTableSql<Row>().c_str(), nullptr, nullptr, nullptr); });
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        forEachTable([&]<class Row>() {
            std::string params;
            for (int i = 1; i <= columnCount<Row>(); ++i) params += i > 1 ? ", ?" : "?";
            const std::string sql =
                "INSERT INTO " + quoted(Row::kTable) + " (" + columnList<Row>() + ") VALUES (" + params + ")";
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
            for (const auto& row : payload().rows<Row>()) {
                int index = 1;
                Row::forEachColumn(row, [&](const Column&, const auto& value) { bindColumn(stmt, index++, value); });
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        });
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_FloorBulkInsert)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
