#include "application/backup/snapshot_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "application/backup/ledger_snapshot.h"

namespace lumarest {

void writeLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                         const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("No se pudo escribir " + file.string());
    writeLedgerSnapshot(worker, source, password, out);
}

void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (!(content << in.rdbuf())) throw std::runtime_error("No se pudo leer " + file.string());
    restoreLedgerSnapshot(worker, source, content.str(), password, steps.before, steps.after);
}

}  // namespace lumarest
