/*
 * Checks the two ways of finding an envelope's checksum: from a short tail of the text, which
 * works when the checksum is the last member of the outer object, and from the whole file in any
 * order. A tail that leaves doubt must give nothing, while a file without a usable checksum must
 * throw.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backup_test_support.h"
#include "data/backup/backup_encryptor.h"
#include "data/sync/envelope_checksum.h"
#include "domain/failures/backup_exceptions.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

// It has the right form but is no digest of the texts below: the checksum is only read here, not
// verified.
const std::string kChecksum = "sha256:" + std::string(64, 'a');

TEST(EnvelopeChecksum, IsReadFromTheEndOfAnEnvelopeOnly) {
    const std::string envelope = BackupEncryptor::encrypt("clave", testing::samplePayload());
    const std::string written = nlohmann::json::parse(envelope)["checksum"].get<std::string>();
    // The envelope must be at least kEnvelopeTailBytes long, or the subtraction wraps round and
    // substr throws.
    EXPECT_EQ(checksumInEnvelopeTail(envelope.substr(envelope.size() - kEnvelopeTailBytes)), written);

    // In the nested case a second brace shows that the checksum belongs to an inner object. In the
    // cut case the value is whole, but nothing tells which member it is.
    const struct {
        const char* what;
        std::string tail;
        std::optional<std::string> expected;
    } cases[] = {
        {"compact", R"(...","checksum":")" + kChecksum + R"("})", kChecksum},
        {"white space between tokens", "...\" ,\n \"checksum\" : \"" + kChecksum + "\" }\n", kChecksum},
        {"the only member", R"({"checksum":")" + kChecksum + R"("})", kChecksum},
        {"inside a nested object", R"({"x":{"checksum":")" + kChecksum + R"("}})", std::nullopt},
        {"another member last", R"(,"checksum":")" + kChecksum + R"(","payload":"x"})", std::nullopt},
        {"cut before its name", "\":\"" + kChecksum + "\"}", std::nullopt},
        {"not a SHA-256", R"(,"checksum":"sha256:ABC"})", std::nullopt},
        {"upper-case digits", R"(,"checksum":"sha256:)" + std::string(64, 'A') + R"("})", std::nullopt},
        {"escapes", R"(,"checksum":"sha256:\u0061"})", std::nullopt},
        {"not an object", R"(,"checksum":")" + kChecksum + "\"]", std::nullopt},
        {"empty", "", std::nullopt},
        {"a lone quote", "\"}", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(checksumInEnvelopeTail(c.tail), c.expected) << c.what;
}

TEST(EnvelopeChecksum, AFileWrittenInAnotherOrderIsReadWhole) {
    testing::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    EXPECT_EQ(checksumOfEnvelopeFile(write("a.encjson", R"({"checksum":")" + kChecksum + R"(","magic":"x"})")),
              kChecksum);
    EXPECT_THROW(checksumOfEnvelopeFile(write("b.encjson", R"({"magic":"x"})")), BackupFormatException);
    EXPECT_THROW(checksumOfEnvelopeFile(write("c.encjson", "no es JSON")), BackupFormatException);
}

}  // namespace
}  // namespace lumarest
