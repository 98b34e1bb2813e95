#pragma once

// The envelope: the JSON text of a backup or sync file (".encjson"), holding
// the encrypted payload and what is needed to decrypt and check it.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace lumarest {

inline constexpr std::string_view kBackupMagic = "CorvaluneBackupV1";
inline constexpr std::string_view kBackupFormatVersion = "1.0.0";
inline constexpr std::string_view kChecksumPrefix = "sha256:";
// PBKDF2 rounds written into new envelopes; reading uses the envelope's own.
inline constexpr int kBackupKdfIterations = 100000;
// Reading refuses more rounds than this: a file could otherwise keep the
// program deriving a key for hours.
inline constexpr int kMaxBackupKdfIterations = 10'000'000;

// The envelope text parsed. Throws BackupFormatException when it is not a JSON object.
nlohmann::json parseEnvelope(std::string_view text);

// The envelope's members, read with the Spanish errors of a malformed file
// (BackupFormatException): a member or a null value; a text; the bytes of a
// Base64 text; a positive count of PBKDF2 rounds, at most kMaxBackupKdfIterations.
const nlohmann::json& envelopeMember(const nlohmann::json& object, const char* name);
const std::string& envelopeText(const nlohmann::json& object, const char* name);
std::string envelopeBase64(const nlohmann::json& object, const char* name);
int envelopeIterations(const nlohmann::json& encryption);

// Throws BackupMagicMismatchException unless the envelope's magic is ours.
void ensureBackupMagic(const nlohmann::json& envelope);

// What callers check before decrypting: throws BackupTooNewException when the
// envelope's schema_version is above the program's, BackupFormatException
// when it has none or it is not an integer.
void ensureSupportedSchema(const nlohmann::json& envelope);

}  // namespace lumarest
