// Any bytes offered as a backup or sync file, read as a restore reads a file:
// the envelope scanned in one pass, then the payload's text decoded,
// decrypted, hashed and parsed piece by piece. It is either read or refused
// with a backup exception carrying a Spanish message; it never crashes, hangs
// or lets another exception escape. The seed is a real envelope under the
// password below, so mutations reach the payload's reader too.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "data/backup/backup_envelope.h"
#include "data/backup/backup_payload.h"
#include "data/backup/envelope_reader.h"
#include "domain/failures/backup_exceptions.h"

namespace {

const std::string kPassword = "contraseña de prueba";
// More rounds than this are not derived: the fuzzer's time goes to reading.
constexpr std::int64_t kMostRounds = 1000;

bool cheapToDerive(const nlohmann::json& members) {
    const auto encryption = members.find("encryption");
    if (encryption == members.end() || !encryption->is_object()) return true;  // refused before deriving
    const auto rounds = encryption->find("iterations");
    return rounds == encryption->end() || !rounds->is_number_integer() || rounds->get<std::int64_t>() <= kMostRounds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const lumarest::EnvelopeReader envelope(in);
        lumarest::ensureSupportedSchema(envelope.members());
        lumarest::ensureBackupMagic(envelope.members());
        if (!cheapToDerive(envelope.members())) return 0;
        lumarest::DecryptedPayload payload(in, envelope, kPassword);
        try {
            lumarest::decodePayload(payload.text());
        } catch (const lumarest::BackupException&) {
            payload.verify();
            throw;
        }
        payload.verify();
    } catch (const lumarest::BackupException&) {
    }
    return 0;
}
