/*
 * Runs the undo on the sync worker and reports the outcome through a signal.
 */
#include "presentation/shared/ledger_undo_view_model.h"

#include "presentation/shared/cloud_jobs.h"

namespace lumarest {

void LedgerUndoViewModel::undo() {
    // Null before a context is set or when it has no cloud backup; undo then does nothing.
    CloudBackup* cloud = context() ? context()->cloudBackup() : nullptr;
    if (!cloud) return;
    runCloudJob(context()->syncWorker(), *cloud, this, [](CloudBackup& backup) { backup.undoReplacement(); },
                [this](auto outcome) {
                    if (const auto* error = std::get_if<QString>(&outcome)) emit notice(*error);
                    else emit undone(QStringLiteral("Datos anteriores recuperados"));
                });
}

}  // namespace lumarest
