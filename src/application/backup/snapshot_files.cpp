/*
 * Moves the whole ledger to and from an encrypted file. Writing streams a snapshot into a
 * truncated file. Restoring has two stages: the constructor checks the envelope without a
 * password, then restore() decrypts through the same open stream while one worker job replaces the
 * rows.
 */
#include "application/backup/snapshot_files.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include "application/backup/ledger_snapshot.h"
#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/envelope_reader.h"

namespace lumarest {

void writeLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                         const std::filesystem::path& file, const TransferProgress& progress) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("No se pudo escribir " + file.string());
    writeLedgerSnapshot(worker, source, password, out, progress);
}

LedgerEnvelopeFile::LedgerEnvelopeFile(const std::filesystem::path& file) : in_(file, std::ios::binary) {
    std::error_code error;
    // The error_code overload makes a missing path end in this message rather than a filesystem
    // exception.
    if (!std::filesystem::is_regular_file(file, error) || !in_)
        throw std::runtime_error("No se pudo leer " + file.string() + ": no existe o no es un archivo");
    size_ = std::filesystem::file_size(file, error);
    envelope_ = std::make_unique<EnvelopeReader>(in_);
    ensureSupportedSchema(envelope_->members());
    ensureBackupMagic(envelope_->members());
}

// Defined here, where EnvelopeReader is a complete type, as unique_ptr needs to delete it.
LedgerEnvelopeFile::~LedgerEnvelopeFile() = default;

std::uint64_t LedgerEnvelopeFile::restore(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                          const LedgerReplacement::Steps& steps, const TransferProgress& progress) {
    DecryptedPayload payload(in_, *envelope_, password);
    // The file's bytes fill the bar's first half and building the indexes after
    // the rows its second (it takes about as long); the commit ends it. Made in
    // the job, so that every report comes from the worker.
    std::optional<ProgressSteps> restoring;
    // `restoring` is empty until the job fills it, so nothing may read the payload through this
    // callback earlier.
    payload.onRead([&](std::uint64_t offset) { restoring->advance(offset); });
    const RebuildProgress rebuilt = [&](std::size_t built, std::size_t total) {
        // The + 1 avoids dividing by zero and holds the bar short of its end: with size 1000 and 4
        // of 4 built, it shows 1800 of 2000.
        restoring->advance(size_ + size_ * built / (total + 1));
    };
    const auto rows = worker.run([&] {
        restoring.emplace(progress, 2 * size_);
        // Must precede the import, which overwrites the rows this step may want to copy.
        if (steps.before) steps.before();
        const auto written = source.importAllTables(payload.text(), [&] { payload.verify(); }, rebuilt);
        if (steps.after) steps.after();
        return written;
    });
    // Reached only when the job did not throw, so a failed restore never shows as complete.
    restoring->finish();
    return rows;
}

void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps,
                           const TransferProgress& progress) {
    LedgerEnvelopeFile(file).restore(worker, source, password, steps, progress);
}

}  // namespace lumarest
