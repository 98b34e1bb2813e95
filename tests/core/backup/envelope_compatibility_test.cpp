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

}  // namespace
}  // namespace lumarest
