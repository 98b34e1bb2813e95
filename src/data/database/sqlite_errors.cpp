/*
 * Turns SQLite result codes into DatabaseError exceptions, joining the caller's context, a Spanish
 * sentence for the kind of failure and SQLite's own detail in parentheses.
 */
#include "data/database/sqlite_errors.h"

#include <sqlite3.h>

namespace lumarest {
namespace {

const char* spanishDescription(int primaryCode) {
    switch (primaryCode) {
        case SQLITE_NOTADB: return "el archivo no es una base de datos";
        case SQLITE_CORRUPT: return "el archivo de la base de datos está dañado";
        case SQLITE_CANTOPEN: return "no se pudo abrir el archivo de la base de datos";
        case SQLITE_READONLY: return "la base de datos es de solo lectura";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "la base de datos está ocupada por otro proceso";
        case SQLITE_FULL: return "no queda espacio en el disco";
        case SQLITE_IOERR: return "error de lectura o escritura en el disco";
        case SQLITE_PERM: return "sin permiso para acceder a la base de datos";
        case SQLITE_CONSTRAINT: return "se violó una restricción de la base de datos";
        default: return "error de la base de datos";
    }
}

}  // namespace

DatabaseError databaseError(sqlite3* db, int rc, const std::string& context) {
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ, 266, masks to 10,
    // SQLITE_IOERR. The exception still carries the full rc.
    std::string message = spanishDescription(rc & 0xff);
    if (!context.empty()) message = context + ": " + message;
    // Without a connection there is only the generic text for rc. With one, another SQLite call on
    // db before this could replace the message.
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (detail && *detail) message += std::string(" (") + detail + ")";
    return DatabaseError(rc, message);
}

void check(sqlite3* db, int rc) {
    // Not for sqlite3_step, whose SQLITE_ROW and SQLITE_DONE would throw here.
    if (rc != SQLITE_OK) throw databaseError(db, rc);
}

}  // namespace lumarest
