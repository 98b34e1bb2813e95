#include "application/backup/ledger_snapshot.h"

#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/envelope_writer.h"

namespace lumarest {

std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out) {
    EnvelopeWriter writer(out, password);
    const auto rows =
        worker.submitRead([&] { return source.streamAllTables([&](std::string_view piece) { writer.write(piece); }); })
            .get();
    writer.finish();
    return rows;
}

}  // namespace lumarest
