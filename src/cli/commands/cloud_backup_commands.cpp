// lumarest-cli backup signin|list|create|restore|delete|undo and sync: encrypted
// backups of the whole ledger in the cloud folder, sync between devices, and
// the way back from whatever replaced the ledger.

#include <cstdio>
#include <ostream>

#include "application/backup/backup_service.h"
#include "application/backup/cloud_backup.h"
#include "application/backup/ledger_replacement.h"
#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "cli/commands/commands.h"
#include "cli/terminal/password_prompt.h"
#include "cli/terminal/progress_line.h"
#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

using Moment = std::chrono::sys_time<std::chrono::milliseconds>;

// "2025-03-14 09:30:05.123" in local time.
std::string localMomentText(Moment moment) {
    using namespace std::chrono;
    // Rounding with floor keeps the remainder between 0 and 999 ms even before 1970, where a cast
    // towards zero would make it negative. 1500 ms gives 1 s and ".500"; -1 ms gives -1 s and
    // ".999".
    const auto whole = floor<seconds>(moment);
    const auto f = calendarFieldsOf(toLocalTime(whole));
    // A four-digit year needs 23 characters and the terminator; snprintf would cut a longer text
    // short rather than write past the end.
    char text[40];
    std::snprintf(text, sizeof text, "%d-%02u-%02u %02u:%02u:%02u.%03ld", f.year, f.month, f.day, f.hour, f.minute,
                  f.second, static_cast<long>((moment - whole).count()));
    return text;
}

// Units of 1024 bytes with one decimal, and no larger unit: 1536 gives "1.5 KB", 5242880 gives
// "5120.0 KB".
std::string kilobytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    return text;
}

// Turns a missing service into an error that tells the user how to connect, so list, create,
// restore and remove can use the reference without testing it.
BackupService& serviceOf(CliContext& context) {
    auto service = context.container.cloudBackupProvider().backupService();
    if (!service)
        throw std::runtime_error(
            "Conecta un proveedor primero: lumarest-cli config set backup_provider_type googleDrive, "
            "y después lumarest-cli backup signin");
    return *service;
}

// Asks the cloud object directly rather than through serviceOf, whose error names signin as a step
// still to be taken. The provider setting is checked first, so a sign-in starts only for Google
// Drive.
int signIn(CliContext& context) {
    auto& cloud = context.container.cloudBackupProvider();
    if (cloud.backupSettings().provider != BackupProviderType::googleDrive)
        throw std::runtime_error(
            "Backup no configurado para este proveedor. Elige Google Drive: "
            "lumarest-cli config set backup_provider_type googleDrive");
    cloud.signIn();
    context.out << "✓ Conectado\n";
    return 0;
}

int list(CliContext& context) {
    const auto files = serviceOf(context).listBackups();
    // An empty list is no failure: the message is printed, the loop has nothing to do and the
    // status is still 0.
    if (files.empty()) context.out << "No hay backups todavía\n";
    for (const auto& file : files)
        context.out << file.filename << "  " << localMomentText(file.createdAt) << "  " << kilobytes(file.sizeBytes) << "\n";
    return 0;
}

int create(CliContext& context) {
    auto& cloud = context.container.cloudBackupProvider();
    // Fetched before the password is read, so a user with no provider connected gets the error
    // without being asked for one.
    auto& service = serviceOf(context);
    const std::string password = readBackupPassword(PasswordUse::newBackup);
    // Created only after the password has been read, so that the progress line and the prompt do
    // not share the terminal. Progress is kept apart from context.out, which carries the result.
    ProgressLine progress("Creando backup…", stderrIfTerminal());
    const std::string name = service.createBackup(password, progress.reporter());
    // Reached only when createBackup did not throw, so a failed backup is neither recorded as made
    // nor leaves its password remembered.
    cloud.recordBackupMade(context.container.clockProvider().now());
    // What is stored here is what syncCommand looks for before it asks for a password.
    if (cloud.backupSettings().rememberPassword) context.container.backupPasswordStoreProvider().set(password);
    context.out << "✓ Backup creado: " << name << "\n";
    return 0;
}

// Said after anything that replaced the ledger: how to get it back.
constexpr const char* kUndoHint = "Los datos reemplazados quedaron guardados: lumarest-cli backup undo los recupera.";

// Unlike syncCommand, this does not look in the password store first: the chosen backup may have
// been made with another password than the remembered one. The undo hint follows because a restore
// replaces the ledger.
int restore(CliContext& context, const std::string& name) {
    auto& service = serviceOf(context);
    const std::string password = readBackupPassword(PasswordUse::existingBackup);
    ProgressLine progress("Restaurando…", stderrIfTerminal());
    service.restoreBackup(name, password, progress.reporter());
    context.out << "✓ Datos restaurados desde " << name << "\n" << kUndoHint << "\n";
    return 0;
}

// Puts back the ledger the last restore, pull or undo replaced.
int undo(CliContext& context) {
    // Needs no cloud service and no password, so it also works with no provider connected.
    context.container.ledgerReplacementProvider().undo();
    context.out << "✓ Datos anteriores recuperados. Los que había quedaron guardados: otro «lumarest-cli backup undo» "
                   "los vuelve a poner.\n";
    return 0;
}

int remove(CliContext& context, const std::string& name) {
    serviceOf(context).deleteBackup(name);
    context.out << "Backup eliminado: " << name << "\n";
    return 0;
}

}  // namespace

// Defined between two anonymous namespaces because commands.h declares it for other files. A const
// pointer at namespace scope would have internal linkage by default; the extern declaration
// included above makes it external.
const char* const kSyncUsage =
    "uso: lumarest-cli [--data-dir DIR] sync [--keep-local|--keep-remote]\n"
    "Sin opción, un conflicto no mueve nada; --keep-local sube los datos de este dispositivo,\n"
    "--keep-remote los reemplaza por los de la nube.";

namespace {

const char* outcomeText(SyncOutcome outcome) {
    // There is no default case, so compilers can warn when an enumerator is added and not handled.
    // A conflict leaves the switch and gets the long text below, which also ensures that every
    // path returns something.
    switch (outcome) {
        case SyncOutcome::pushed: return "✓ Datos subidos a la nube";
        case SyncOutcome::pulled: return "✓ Datos actualizados desde la nube";
        case SyncOutcome::noop: return "✓ Ya estabas sincronizado";
        case SyncOutcome::conflict: break;
    }
    return "Conflicto de sincronización: hay cambios en este dispositivo y en la nube desde el último sync.\n"
           "Nada se movió. Elige qué datos conservar: lumarest-cli sync --keep-local (sube los de este dispositivo)\n"
           "o lumarest-cli sync --keep-remote (usa los de la nube).";
}

}  // namespace

int cloudBackupCommand(CliContext& context) {
    const auto& args = context.args;
    // at() throws std::out_of_range on an empty list, so the caller has to pass at least the
    // action.
    const std::string& action = args.at(0);
    if (args.size() == 1 && action == "signin") return signIn(context);
    if (args.size() == 1 && action == "list") return list(context);
    if (args.size() == 1 && action == "create") return create(context);
    // The argument count is tested before args[1] is touched. `backup restore` without a name
    // therefore matches no branch and ends in the usage error.
    if (args.size() == 2 && action == "restore") return restore(context, args[1]);
    if (args.size() == 1 && action == "undo") return undo(context);
    if (args.size() == 2 && action == "delete") return remove(context, args[1]);
    throw UsageError(kBackupUsage);
}

// lumarest-cli sync [--keep-local|--keep-remote]
int syncCommand(CliContext& context) {
    const auto& args = context.args;
    // Accepts no argument or exactly one of the two flags; the choice of side further down relies
    // on this.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--keep-local" && args[0] != "--keep-remote"))
        throw UsageError(kSyncUsage);
    auto& cloud = context.container.cloudBackupProvider();
    // Checked before any password is read, so that nobody types one for a sync that cannot start.
    if (!cloud.syncService()) throw std::runtime_error("Conecta un proveedor de nube primero");
    const auto remembered = context.container.backupPasswordStoreProvider().get();
    // An empty stored password counts as none and leads to the prompt.
    const std::string password = remembered && !remembered->empty() ? *remembered : readBackupPassword(PasswordUse::existingBackup);
    ProgressLine progress("Sincronizando…", stderrIfTerminal());
    if (args.empty()) {
        // The dereference relies on runSync giving an outcome whenever it is told to wait.
        const auto outcome = *cloud.runSync(password, CloudBackup::WhenBusy::wait, progress.reporter());
        context.out << outcomeText(outcome) << "\n";
        if (outcome == SyncOutcome::pulled) context.out << kUndoHint << "\n";
        // A conflict has its own status, 3, so a script can tell it from success; pushed, pulled
        // and noop all return 0. The undo hint above goes only with pulled, the outcome that
        // replaced local data.
        return outcome == SyncOutcome::conflict ? 3 : 0;
    }
    // Anything but --keep-local can only be --keep-remote here, as other arguments were refused at
    // the top.
    const auto side = args[0] == "--keep-local" ? SyncConflictResolution::keepLocal : SyncConflictResolution::keepRemote;
    cloud.resolveConflict(side, password, progress.reporter());
    if (side == SyncConflictResolution::keepLocal)
        context.out << "✓ Datos de este dispositivo subidos a la nube\n";
    else
        context.out << "✓ Datos reemplazados por los de la nube\n" << kUndoHint << "\n";
    return 0;
}

}  // namespace lumarest
