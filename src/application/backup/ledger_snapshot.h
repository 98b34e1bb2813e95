#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumarest {

class LedgerWorker;
class BackupDataSource;

// The whole ledger as envelope text: exported in one read job (one
// consistent snapshot), then encrypted off the worker.
std::string encryptLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password);

// Replaces the whole ledger with the envelope's payload. A newer schema is
// refused before the password is tried, and nothing is written until the
// whole envelope has decrypted; the import is one transaction, in whose job
// `beforeReplacing` runs ahead of the first write and `afterReplacing` after
// the last (a copy for undo, the new data's fingerprint).
void restoreLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, std::string_view envelopeText,
                           const std::string& password, const std::function<void()>& beforeReplacing = {},
                           const std::function<void()>& afterReplacing = {});

}  // namespace lumarest
