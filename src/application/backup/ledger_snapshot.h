#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// Writes the whole ledger's envelope to `out` (seekable) as its rows are read,
// in one read job (one consistent snapshot) through EnvelopeWriter, so memory
// stays bounded whatever the ledger's size. The key is derived before the job,
// so the worker is held only for the rows. Returns the number of rows.
std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out);

// Replaces the whole ledger with the envelope's payload. A newer schema is
// refused before the password is tried, and nothing is written until the
// whole envelope has decrypted; the import is one transaction, in whose job
// `beforeReplacing` runs ahead of the first write and `afterReplacing` after
// the last (a copy for undo, the new data's fingerprint).
void restoreLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, std::string_view envelopeText,
                           const std::string& password, const std::function<void()>& beforeReplacing = {},
                           const std::function<void()>& afterReplacing = {});

}  // namespace lumarest
