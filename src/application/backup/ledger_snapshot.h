#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// Writes the whole ledger's envelope to `out` (seekable) as its rows are read,
// in one read job (one consistent snapshot) through EnvelopeWriter, so memory
// stays bounded whatever the ledger's size. The key is derived before the job,
// so the worker is held only for the rows. Returns the number of rows.
std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out);

}  // namespace lumarest
