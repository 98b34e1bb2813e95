// Any text offered as a backup or sync file: it is either read or refused with
// a backup exception carrying a Spanish message; it never crashes, hangs in
// the key derivation, or lets another exception escape.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/backup/backup_encryptor.h"
#include "domain/failures/backup_exceptions.h"

namespace {

// Envelopes asking for more rounds than this are derived with this many, so
// the fuzzer spends its time on decoding rather than on PBKDF2. Values outside
// the accepted range are left alone, to be refused as they would be.
constexpr std::int64_t kFuzzRounds = 2;

void limitRounds(nlohmann::json& envelope) {
    auto encryption = envelope.find("encryption");
    if (encryption == envelope.end() || !encryption->is_object()) return;
    auto rounds = encryption->find("iterations");
    if (rounds == encryption->end() || !rounds->is_number_integer()) return;
    const auto value = rounds->get<std::int64_t>();
    if (value > kFuzzRounds && value <= lumarest::kMaxBackupKdfIterations) *rounds = kFuzzRounds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto envelope = lumarest::parseEnvelope(text);
        lumarest::ensureSupportedSchema(envelope);
        limitRounds(envelope);
        lumarest::BackupEncryptor::decrypt(envelope.dump(), "fuzz");
    } catch (const lumarest::BackupException&) {
    }
    return 0;
}
