#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// Writes the whole ledger's envelope to `out` (seekable) as its rows are read,
// in one read job (one consistent snapshot), through EnvelopeWriter on the
// calling thread, so memory stays bounded whatever the ledger's size and the
// worker is held only for reading the rows. Returns the number of rows.
std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out);

}  // namespace lumarest
