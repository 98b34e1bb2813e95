/*
 * Feeds the export into the hash piece by piece as the tables stream, so the whole JSON text is
 * never gathered here.
 */
#include "data/backup/sync_checksum.h"

#include "data/backup/crypto_streams.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_envelope.h"

namespace lumarest {

std::string SyncChecksum::compute(BackupDataSource& dataSource) {
    backup_crypto::Sha256Stream checksum;
    dataSource.streamAllTables([&](std::string_view piece) { checksum.update(piece); });
    return std::string(kChecksumPrefix) + checksum.finishHex();
}

}  // namespace lumarest
