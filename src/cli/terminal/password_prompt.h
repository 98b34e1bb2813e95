#pragma once

#include <string>

namespace lumarest {

// The backup password: the environment variable LUMAREST_BACKUP_PASSWORD when
// set, else typed on the terminal (/dev/tty) without echo. Never taken from
// the command line, where other users could read it. For a new backup the
// terminal asks twice, after warning that it cannot be recovered.
// Throws std::runtime_error with a Spanish message when it is empty, the two
// typings differ, or there is no terminal to ask on.
enum class PasswordUse { newBackup, existingBackup };
std::string readBackupPassword(PasswordUse use);

}  // namespace lumarest
