#include "application/backup/snapshot_files.h"

#include <fstream>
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
    if (!std::filesystem::is_regular_file(file, error) || !in_)
        throw std::runtime_error("No se pudo leer " + file.string() + ": no existe o no es un archivo");
    size_ = std::filesystem::file_size(file, error);
    envelope_ = std::make_unique<EnvelopeReader>(in_);
    ensureSupportedSchema(envelope_->members());
    ensureBackupMagic(envelope_->members());
}

LedgerEnvelopeFile::~LedgerEnvelopeFile() = default;

std::uint64_t LedgerEnvelopeFile::restore(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                          const LedgerReplacement::Steps& steps, const TransferProgress& progress) {
    DecryptedPayload payload(in_, *envelope_, password);
    ProgressSteps reading(progress, size_);
    payload.onRead([&](std::uint64_t offset) { reading.advance(offset); });
    const auto rows = worker.run([&] {
        if (steps.before) steps.before();
        const auto written = source.importAllTables(payload.text(), [&] { payload.verify(); });
        if (steps.after) steps.after();
        return written;
    });
    reading.finish();
    return rows;
}

void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps,
                           const TransferProgress& progress) {
    LedgerEnvelopeFile(file).restore(worker, source, password, steps, progress);
}

}  // namespace lumarest
