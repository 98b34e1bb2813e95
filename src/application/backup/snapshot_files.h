#pragma once

#include <filesystem>
#include <string>

#include "application/backup/ledger_replacement.h"

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// The ledger's envelope as a file: what the cloud storage uploads and
// downloads.

// Writes the whole ledger, encrypted with `password`, to `file`.
void writeLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                         const std::filesystem::path& file);

// Replaces the whole ledger with the envelope in `file`, calling `steps` in
// the replacing job. A newer schema is refused before the password is tried,
// and nothing is written until the whole envelope has decrypted.
void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps);

}  // namespace lumarest
