/*
 * Handles the local backup files and hands the other sub-commands to the cloud's command. Export
 * and import both get the password before any ledger work, run that work through the ledger worker
 * with a progress line, and print the row count only once it has ended without an error.
 */
#include <ostream>

#include "application/backup/ledger_replacement.h"
#include "application/backup/ledger_snapshot.h"
#include "application/backup/snapshot_files.h"
#include "application/providers/app_container.h"
#include "cli/commands/commands.h"
#include "cli/terminal/password_prompt.h"
#include "cli/terminal/progress_line.h"
#include "platform/private_files.h"

namespace lumarest {
namespace {

// Writes the whole ledger, encrypted, to `file` (0600, replaced at once).
int exportBackup(CliContext& context, const std::filesystem::path& file) {
    // Asked for before the file is written, so a prompt that fails leaves an existing backup as it
    // was.
    const std::string password = readBackupPassword(PasswordUse::newBackup);
    auto& source = context.container.backupDataSourceProvider();
    std::uint64_t rows = 0;
    ProgressLine progress("Creando backup…", stderrIfTerminal());
    // The snapshot is streamed into the file from inside the callback, and the row count comes out
    // through `rows`. An exception skips the success message below.
    writeFileAtomically(file, [&](std::ostream& out) {
        rows = writeLedgerSnapshot(context.container.ledgerWorkerProvider(), source, password, out, progress.reporter());
    });
    context.out << "Backup guardado en " << file.string() << " (" << rows << " filas)\n";
    return 0;
}

// Replaces the whole ledger with the backup in `file`; nothing changes unless
// the whole file decrypts and reads back.
int importBackup(CliContext& context, const std::filesystem::path& file) {
    // Refusals that need no password come before asking for it.
    LedgerEnvelopeFile envelope(file);
    // The envelope was opened first and the same object does the restore, so a file it refuses
    // never leads to a prompt.
    const std::string password = readBackupPassword(PasswordUse::existingBackup);
    std::uint64_t rows = 0;
    ProgressLine progress("Restaurando…", stderrIfTerminal());
    // The restore runs inside replace(), which supplies the steps that restore() needs; that is
    // why it isn't called directly.
    context.container.ledgerReplacementProvider().replace([&](const LedgerReplacement::Steps& steps) {
        rows = envelope.restore(context.container.ledgerWorkerProvider(), context.container.backupDataSourceProvider(),
                                password, steps, progress.reporter());
    });
    context.out << "Backup restaurado desde " << file.string() << " (" << rows << " filas)\n";
    return 0;
}

}  // namespace

// Also the text of the UsageError below, which is printed as is. It covers the cloud's
// sub-commands because they are entered through the same command.
const char* const kBackupUsage =
    "uso de backup:\n"
    "  lumarest-cli [--data-dir DIR] backup export ARCHIVO   (un archivo local)\n"
    "  lumarest-cli [--data-dir DIR] backup import ARCHIVO\n"
    "  lumarest-cli [--data-dir DIR] backup signin           (Google Drive, en el navegador)\n"
    "  lumarest-cli [--data-dir DIR] backup list|create\n"
    "  lumarest-cli [--data-dir DIR] backup restore|delete NOMBRE\n"
    "  lumarest-cli [--data-dir DIR] backup undo             (recupera los datos que reemplazó una restauración o sincronización)\n"
    "La contraseña se toma de LUMAREST_BACKUP_PASSWORD o se pide en la terminal.";

// lumarest-cli backup export|import FILE, and the cloud's sub-commands
int backupCommand(CliContext& context) {
    const auto& args = context.args;
    if (args.empty()) throw UsageError(kBackupUsage);
    // Name and argument count must both match, so `backup export` without a file falls through to
    // cloudBackupCommand, which receives the whole context and has to deal with whatever isn't
    // handled here.
    if (args.size() == 2 && args[0] == "export") return exportBackup(context, args[1]);
    if (args.size() == 2 && args[0] == "import") return importBackup(context, args[1]);
    return cloudBackupCommand(context);
}

}  // namespace lumarest
