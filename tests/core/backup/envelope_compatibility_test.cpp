#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"

namespace lumarest {
namespace {

// The sample payload as the program wrote it before backups were written in
// pieces (1,000 PBKDF2 rounds, created 2025-03-07T12:34:56.789Z): every
// backup and sync file already in the users' hands looks like this.
const std::string kFixturePassword = "contraseña de prueba";

std::string fixture() {
    std::ifstream in(LUMAREST_BACKUP_FIXTURES "/sample-envelope.encjson", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EnvelopeCompatibility, AnEnvelopeWrittenBeforeOpens) {
    EXPECT_EQ(BackupEncryptor::decrypt(fixture(), kFixturePassword), testing::samplePayload());
}

TEST(EnvelopeCompatibility, TheSameSaltNonceAndMomentGiveTheEarlierBytesExactly) {
    const std::string earlier = fixture();
    const auto envelope = nlohmann::json::parse(earlier);
    using namespace std::chrono;
    const BackupEncryptor::Parameters same{
        .iterations = 1000,
        .createdAt = sys_days{year{2025} / 3 / 7} + hours{12} + minutes{34} + seconds{56} + microseconds{789000},
        .salt = backup_crypto::base64Decode(envelope["encryption"]["salt"].get<std::string>()),
        .nonce = backup_crypto::base64Decode(envelope["encryption"]["iv"].get<std::string>())};
    EXPECT_EQ(BackupEncryptor::encrypt(kFixturePassword, testing::samplePayload(), same), earlier);
}

// What another JSON writer may make of the same envelope: members in another
// order, "/" escaped, and the split between the ciphertext and the tag moved
// (readers take the last 16 bytes of both together as the tag).
TEST(EnvelopeCompatibility, OtherWritingsOfTheSameEnvelopeOpen) {
    const auto envelope = nlohmann::ordered_json::parse(fixture());
    const auto payloadBytes = *backup_crypto::base64Decode(envelope["payload"].get<std::string>());
    const auto tagBytes = *backup_crypto::base64Decode(envelope["encryption"]["auth_tag"].get<std::string>());
    // `moved` bytes of the ciphertext go into the tag, or of the tag into the ciphertext.
    const auto withSplit = [&](std::size_t moved, bool intoTag) {
        auto e = envelope;
        const std::string sealed = payloadBytes + tagBytes;
        const std::size_t payloadSize = intoTag ? payloadBytes.size() - moved : payloadBytes.size() + moved;
        e["payload"] = backup_crypto::base64Encode(sealed.substr(0, payloadSize));
        e["encryption"]["auth_tag"] = backup_crypto::base64Encode(sealed.substr(payloadSize));
        return e.dump();
    };
    std::string escaped = envelope.dump();
    for (std::size_t at = escaped.find('/'); at != std::string::npos; at = escaped.find('/', at + 2))
        escaped.replace(at, 1, "\\/");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"members sorted by name", nlohmann::json::parse(fixture()).dump()},
        {"pretty-printed", envelope.dump(2)},
        {"slashes escaped", escaped},
        {"a longer tag", withSplit(5, true)},
        {"a shorter tag", withSplit(7, false)},
        {"an empty tag", withSplit(16, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BackupEncryptor::decrypt(c.text, kFixturePassword), testing::samplePayload());
    }
}

}  // namespace
}  // namespace lumarest
