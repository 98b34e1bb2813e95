#include "application/backup/ledger_snapshot.h"

#include <optional>
#include <stdexcept>

#include "application/backup/piece_queue.h"
#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/envelope_writer.h"

namespace lumarest {

std::uint64_t writeLedgerSnapshot(LedgerWorker& worker, BackupDataSource& source, const std::string& password,
                                  std::ostream& out, const TransferProgress& progress) {
    // The worker reads and encodes the rows while this thread derives the key,
    // then encrypts and writes what it is handed: both cores work, and 16 MiB
    // of text at most waits between them (room for the key derivation's time).
    PieceQueue pieces(16 * 1024 * 1024 / kPayloadPieceSize);
    std::optional<ProgressSteps> steps;  // made in the job, where the rows are counted
    auto rows = worker.submitRead([&] {
        struct CloseWhenDone {
            PieceQueue& queue;
            ~CloseWhenDone() { queue.close(); }
        } closeWhenDone{pieces};
        steps.emplace(progress, progress ? source.countAllRows() : 0);
        return source.streamAllTables(
            [&](std::string_view piece) {
                if (!pieces.push(std::string(piece))) throw std::runtime_error("Backup interrumpido");
            },
            [&](std::uint64_t read) { steps->advance(read); });
    });
    try {
        EnvelopeWriter writer(out, password);
        while (auto piece = pieces.pop()) writer.write(*piece);
        const auto count = rows.get();  // a failed read throws here, before the envelope is finished
        writer.finish();
        steps->finish();
        return count;
    } catch (...) {
        pieces.abandon();
        if (rows.valid()) rows.wait();  // the job refers to this frame
        throw;
    }
}

}  // namespace lumarest
