#pragma once

#include <string>

namespace lumarest {

class BackupDataSource;

// The fingerprint of the database that sync compares between devices:
// "sha256:" and the SHA-256 of the exported payload's JSON text, the same
// text and form as an envelope's checksum member. Call inside a ledger job.
class SyncChecksum {
public:
    static std::string compute(BackupDataSource& dataSource);
};

}  // namespace lumarest
