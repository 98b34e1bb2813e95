#include "application/backup/ledger_snapshot.h"

#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_encryptor.h"

namespace lumarest {

std::string encryptLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password) {
    const auto payload = worker.submitRead([&] { return source.exportAllTables(); }).get();
    return BackupEncryptor::encrypt(password, payload);
}

void restoreLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, std::string_view envelopeText,
                           const std::string& password, const std::function<void()>& beforeReplacing,
                           const std::function<void()>& afterReplacing) {
    const auto envelope = parseEnvelope(envelopeText);
    ensureSupportedSchema(envelope);
    const auto payload = BackupEncryptor::decryptEnvelope(envelope, password);
    worker.run([&] {
        if (beforeReplacing) beforeReplacing();
        source.importAllTables(payload);
        if (afterReplacing) afterReplacing();
    });
}

}  // namespace lumarest
