#pragma once

#include <stdexcept>
#include <string>

namespace lumarest {

// The failures of reading a backup or sync file. Each carries the Spanish text
// the settings screen shows after its "✗ ".
class BackupException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The envelope was written by a newer schema than this program knows.
class BackupTooNewException : public BackupException {
public:
    BackupTooNewException() : BackupException("Este backup es de una versión más nueva de la app") {}
};

// The envelope's magic is not ours: some other kind of file.
class BackupMagicMismatchException : public BackupException {
public:
    BackupMagicMismatchException() : BackupException("El archivo no es un backup válido") {}
};

// Authenticated decryption failed or the checksum does not match: a wrong
// password and a damaged file cannot be told apart.
class BackupChecksumMismatchException : public BackupException {
public:
    BackupChecksumMismatchException() : BackupException("Contraseña incorrecta o backup corrupto") {}
};

// The file or the decrypted snapshot is not in the expected shape (not JSON,
// a missing or mistyped member, invalid Base64). The message says what, in Spanish.
class BackupFormatException : public BackupException {
public:
    using BackupException::BackupException;
};

}  // namespace lumarest
