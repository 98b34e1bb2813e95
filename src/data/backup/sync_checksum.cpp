#include "data/backup/sync_checksum.h"

#include "data/backup/backup_crypto.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_envelope.h"

namespace lumarest {

std::string SyncChecksum::compute(BackupDataSource& dataSource) {
    return std::string(kChecksumPrefix) + backup_crypto::sha256Hex(encodePayload(dataSource.exportAllTables()));
}

}  // namespace lumarest
