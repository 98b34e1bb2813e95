#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "application/backup/transfer_progress.h"

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// Writes the whole ledger's envelope to `out` (seekable) as its rows are read,
// in one read job (one consistent snapshot), through EnvelopeWriter on the
// calling thread, so memory stays bounded whatever the ledger's size and the
// worker is held only for reading the rows. `progress` counts the rows read
// (on the worker) of the ledger's rows, and reaches the total once the
// envelope is finished. Returns the number of rows.
std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out, const TransferProgress& progress = {});

}  // namespace lumarest
