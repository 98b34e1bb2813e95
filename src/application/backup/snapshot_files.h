#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "application/backup/ledger_replacement.h"
#include "application/backup/transfer_progress.h"

namespace lumarest {

class LedgerWorker;
class BackupDataSource;
class EnvelopeReader;

// The ledger's envelope as a file: what the cloud storage uploads and
// downloads, and what the CLI exports and imports.

// Writes the whole ledger, encrypted with `password`, to `file`; `progress`
// counts rows (see writeLedgerSnapshot).
void writeLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                         const std::filesystem::path& file, const TransferProgress& progress = {});

// A backup or sync file opened to restore it. Opening reads it once, holding
// none of its payload, and refuses what needs no password: a newer schema
// (BackupTooNewException), a file that is no envelope (BackupFormatException,
// BackupMagicMismatchException), a file that cannot be read (std::runtime_error).
class LedgerEnvelopeFile {
public:
    explicit LedgerEnvelopeFile(const std::filesystem::path& file);
    ~LedgerEnvelopeFile();

    // Replaces the whole ledger with the payload, read, decrypted and written
    // row by row in one job on the worker, which calls `steps`. The job commits
    // only once the tag and the checksum held; any failure (a wrong password,
    // a damaged file, a row that does not read back) leaves the ledger as it
    // was. `progress` counts the file's bytes read (on the worker) and reaches
    // the file's size only once the job committed. Returns the number of rows.
    std::uint64_t restore(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                          const LedgerReplacement::Steps& steps, const TransferProgress& progress = {});

private:
    std::uint64_t size_ = 0;
    std::ifstream in_;
    std::unique_ptr<EnvelopeReader> envelope_;
};

// LedgerEnvelopeFile(file).restore(...).
void restoreLedgerEnvelope(LedgerWorker& worker, BackupDataSource& source, const std::filesystem::path& file,
                           const std::string& password, const LedgerReplacement::Steps& steps,
                           const TransferProgress& progress = {});

}  // namespace lumarest
