#include "application/backup/snapshot_files.h"

#include <fstream>
#include <stdexcept>

#include "application/backup/ledger_snapshot.h"
#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_envelope.h"

namespace lumarest {

void writeLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                         const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("No se pudo escribir " + file.string());
    writeLedgerSnapshot(worker, source, password, out);
}

LedgerEnvelopeFile::LedgerEnvelopeFile(const std::filesystem::path& file) : in_(file, std::ios::binary) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || !in_)
        throw std::runtime_error("No se pudo leer " + file.string() + ": no existe o no es un archivo");
    envelope_.emplace(in_);
    ensureSupportedSchema(envelope_->members());
    ensureBackupMagic(envelope_->members());
}

std::uint64_t LedgerEnvelopeFile::restore(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                          const LedgerReplacement::Steps& steps) {
    DecryptedPayload payload(in_, *envelope_, password);
    return worker.run([&] {
        if (steps.before) steps.before();
        const auto rows = source.importAllTables(payload.text(), [&] { payload.verify(); });
        if (steps.after) steps.after();
        return rows;
    });
}

void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps) {
    LedgerEnvelopeFile(file).restore(worker, source, password, steps);
}

}  // namespace lumarest
