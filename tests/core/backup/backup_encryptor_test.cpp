/*
 * Checks the password-protected JSON envelope that a backup is stored in: its members, the round
 * trip back to the payload, and the exception raised for bad input. Most tests encrypt the sample
 * payload, parse the result, change a member, then dump and decrypt it, so a failure points at
 * that change. Tests that alter an envelope use 1000 iterations, which shortens key derivation.
 * The last test needs no decryption, because the schema check works on the parsed envelope alone.
 */
#include <gtest/gtest.h>

#include <regex>

#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

// The accented letter takes two bytes in UTF-8, so the round trips also cover a password beyond
// ASCII.
const std::string kPassword = "correcta caballo batería grapa";

// ordered_json keeps members as they were written, so dumping the result again differs from the
// encrypted text only where a test changed it. Default parameters mean 100000 iterations.
nlohmann::ordered_json envelopeOf(const BackupPayload& payload, const BackupEncryptor::Parameters& parameters = {}) {
    return nlohmann::ordered_json::parse(BackupEncryptor::encrypt(kPassword, payload, parameters));
}

TEST(BackupEncryptor, EnvelopeHasTheMembersInOrderAndDecryptsBack) {
    const auto payload = testing::samplePayload();
    // In microseconds: 1741944605 s is 2025-03-14 09:30:05 UTC, and the remaining 123000 µs become
    // the .123 expected in created_at.
    const auto createdAt = std::chrono::sys_time<std::chrono::microseconds>(std::chrono::microseconds(1741944605123000));
    const std::string text = BackupEncryptor::encrypt(kPassword, payload, {.createdAt = createdAt});
    const auto envelope = nlohmann::ordered_json::parse(text);
    // dump() without an indent adds no whitespace, so equality rules out spaces and line breaks in
    // the written text.
    EXPECT_EQ(text, envelope.dump()) << "written compactly";

    std::vector<std::string> members, encryptionMembers;
    for (const auto& [key, value] : envelope.items()) members.push_back(key);
    for (const auto& [key, value] : envelope["encryption"].items()) encryptionMembers.push_back(key);
    // Vectors compare by position, so this fixes the order as well as the names. A plain
    // nlohmann::json would have sorted the keys and hidden a change of order.
    EXPECT_EQ(members, (std::vector<std::string>{"magic", "version", "created_at", "schema_version", "encryption",
                                                 "payload", "checksum"}));
    EXPECT_EQ(encryptionMembers,
              (std::vector<std::string>{"algorithm", "kdf", "iterations", "salt", "iv", "auth_tag"}));
    EXPECT_EQ(envelope["magic"], "CorvaluneBackupV1");
    EXPECT_EQ(envelope["version"], "1.0.0");
    EXPECT_EQ(envelope["created_at"], "2025-03-14T09:30:05.123Z");
    EXPECT_EQ(envelope["schema_version"], 4);
    EXPECT_EQ(envelope["encryption"]["algorithm"], "AES-256-GCM");
    EXPECT_EQ(envelope["encryption"]["kdf"], "PBKDF2");
    EXPECT_EQ(envelope["encryption"]["iterations"], 100000);
    // Sizes are checked after decoding, since Base64 lengthens them: 16 bytes take 24 characters
    // and 12 bytes take 16.
    EXPECT_EQ(backup_crypto::base64Decode(envelope["encryption"]["salt"].get<std::string>())->size(), 16u);
    EXPECT_EQ(backup_crypto::base64Decode(envelope["encryption"]["iv"].get<std::string>())->size(), 12u);
    EXPECT_EQ(backup_crypto::base64Decode(envelope["encryption"]["auth_tag"].get<std::string>())->size(), 16u);
    const std::string plaintext = encodePayload(payload);
    // GCM ciphertext is as long as its plaintext. A tag appended to it would make this 16 bytes
    // longer.
    EXPECT_EQ(backup_crypto::base64Decode(envelope["payload"].get<std::string>())->size(), plaintext.size())
        << "the ciphertext without its tag";
    // The digest is taken over the plaintext, not the ciphertext, so it can be compared only after
    // decryption.
    EXPECT_EQ(envelope["checksum"], "sha256:" + backup_crypto::sha256Hex(plaintext));
    EXPECT_TRUE(std::regex_match(envelope["checksum"].get<std::string>(), std::regex("sha256:[0-9a-f]{64}")));

    // decrypt takes the text first and the password second, the reverse of encrypt. Both are
    // strings, so swapped arguments would still compile.
    EXPECT_EQ(BackupEncryptor::decrypt(text, kPassword), payload);
}

// A fresh salt gives another key and a fresh nonce another key stream, and GCM must never reuse a
// nonce under one key. The checksum depends on the plaintext alone, so it stays equal.
TEST(BackupEncryptor, TheSamePayloadTwiceGivesFreshSaltNonceAndCiphertextButTheSameChecksum) {
    const auto payload = testing::samplePayload();
    const auto first = envelopeOf(payload), second = envelopeOf(payload);
    for (const char* member : {"salt", "iv", "auth_tag"})
        EXPECT_NE(first["encryption"][member], second["encryption"][member]) << member;
    EXPECT_NE(first["payload"], second["payload"]);
    EXPECT_EQ(first["checksum"], second["checksum"]);
}

// A payload without rows is a valid backup and must come back equal to a default one, not as an
// error.
TEST(BackupEncryptor, AnEmptyPayloadRoundTrips) {
    EXPECT_EQ(BackupEncryptor::decrypt(BackupEncryptor::encrypt(kPassword, {}), kPassword), BackupPayload{});
}

TEST(BackupEncryptor, UsesTheIterationCountWrittenInTheEnvelope) {
    const auto payload = testing::samplePayload();
    const auto envelope = envelopeOf(payload, {.iterations = 1000});
    EXPECT_EQ(envelope["encryption"]["iterations"], 1000);
    EXPECT_EQ(BackupEncryptor::decrypt(envelope.dump(), kPassword), payload);
    auto claimingMore = envelope;
    // The key was derived with 1000 rounds. Claiming 100000 makes decrypt derive a different key,
    // which looks the same as a wrong password.
    claimingMore["encryption"]["iterations"] = 100000;
    EXPECT_THROW(BackupEncryptor::decrypt(claimingMore.dump(), kPassword), BackupChecksumMismatchException);
}

TEST(BackupEncryptor, WrongPasswordAndEveryAlterationAreAChecksumMismatch) {
    const auto envelope = envelopeOf(testing::samplePayload(), {.iterations = 1000});
    EXPECT_THROW(BackupEncryptor::decrypt(envelope.dump(), "otra"), BackupChecksumMismatchException);

    // One character changed in each place that authentication or the checksum covers.
    const auto flipped = [](std::string text, std::size_t at) {
        // The result is a different character yet still valid Base64, so decoding succeeds and the
        // refusal has to come from a later check.
        text[at] = text[at] == 'A' ? 'B' : 'A';
        return text;
    };
    std::vector<std::pair<std::string, nlohmann::ordered_json>> altered;
    auto e = envelope;
    e["payload"] = flipped(e["payload"], 4);
    altered.emplace_back("payload", e);
    // Starting again from the intact envelope keeps each case to a single alteration.
    e = envelope;
    e["encryption"]["auth_tag"] = flipped(e["encryption"]["auth_tag"], 0);
    altered.emplace_back("auth_tag", e);
    e = envelope;
    e["encryption"]["iv"] = flipped(e["encryption"]["iv"], 0);
    altered.emplace_back("iv", e);
    e = envelope;
    e["encryption"]["salt"] = flipped(e["encryption"]["salt"], 0);
    altered.emplace_back("salt", e);
    e = envelope;
    std::string checksum = e["checksum"];
    // Only the stored digest changes and it remains a hex digit. Key, ciphertext and tag are
    // intact, so comparing the checksum is what must catch it.
    checksum.back() = checksum.back() == '0' ? '1' : '0';
    e["checksum"] = checksum;
    altered.emplace_back("checksum", e);
    e = envelope;
    e["checksum"] = checksum.substr(7);  // without its prefix the digits still must match
    altered.emplace_back("checksum digits", e);
    for (const auto& [what, changed] : altered) {
        // A try block instead of EXPECT_THROW lets the message be compared too. An exception of
        // another type leaves the loop and fails the test.
        try {
            BackupEncryptor::decrypt(changed.dump(), kPassword);
            ADD_FAILURE() << what << " altered but accepted";
        } catch (const BackupChecksumMismatchException& error) {
            EXPECT_STREQ(error.what(), "Contraseña incorrecta o backup corrupto");
        }
    }
    auto bare = envelope;
    // "sha256:" is seven characters long, so substr(7) leaves the 64 digits, here the right ones.
    bare["checksum"] = envelope["checksum"].get<std::string>().substr(7);
    EXPECT_NO_THROW(BackupEncryptor::decrypt(bare.dump(), kPassword)) << "the prefix is removed, not required";
}

TEST(BackupEncryptor, AnotherMagicIsRefusedEvenWithTheRightPassword) {
    auto envelope = envelopeOf(testing::samplePayload(), {.iterations = 1000});
    // Only the last character differs, so a comparison by prefix would not be enough.
    envelope["magic"] = "CorvaluneBackupV2";
    try {
        BackupEncryptor::decrypt(envelope.dump(), kPassword);
        ADD_FAILURE();
    } catch (const BackupMagicMismatchException& error) {
        EXPECT_STREQ(error.what(), "El archivo no es un backup válido");
    }
    // A missing magic counts as a wrong one, not as a format error.
    envelope.erase("magic");
    EXPECT_THROW(BackupEncryptor::decrypt(envelope.dump(), kPassword), BackupMagicMismatchException);
}

TEST(BackupEncryptor, MalformedEnvelopesGiveSpanishFormatErrors) {
    const auto good = envelopeOf(testing::samplePayload(), {.iterations = 1000});
    // Works on a copy, so a change made for one case cannot reach the next.
    const auto with = [&](auto change) {
        auto e = good;
        change(e);
        return e.dump();
    };
    // Each message is a fragment that what() must contain. Zero, negative, fractional and textual
    // iteration counts share one message, while 2000000000 is a proper positive integer and is
    // refused by another.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"no soy json", "no es JSON"},
        {"[1]", "no es un objeto JSON"},
        {with([](auto& e) { e["encryption"] = "x"; }), "«encryption» como objeto"},
        {with([](auto& e) { e["encryption"].erase("salt"); }), "«salt» como texto"},
        {with([](auto& e) { e["encryption"]["iv"] = "a b="; }), "Base64 inválido en «iv»"},
        {with([](auto& e) { e["encryption"]["auth_tag"] = 5; }), "«auth_tag» como texto"},
        {with([](auto& e) { e["payload"] = "abc"; }), "Base64 inválido en «payload»"},
        {with([](auto& e) { e["encryption"]["iterations"] = "1000"; }), "«iterations» como número entero positivo"},
        {with([](auto& e) { e["encryption"]["iterations"] = 0; }), "«iterations» como número entero positivo"},
        {with([](auto& e) { e["encryption"]["iterations"] = -5; }), "«iterations» como número entero positivo"},
        {with([](auto& e) { e["encryption"]["iterations"] = 1.5; }), "«iterations» como número entero positivo"},
        {with([](auto& e) { e["encryption"]["iterations"] = 2000000000; }), "iteraciones"},
        {with([](auto& e) { e["encryption"]["iv"] = ""; }), "nonce"},
        {with([](auto& e) {
             // "AAAA" is valid Base64 for three bytes. With an empty payload that is less than a
             // 16-byte tag, so the data is incomplete.
             e["payload"] = "";
             e["encryption"]["auth_tag"] = "AAAA";
         }),
         "incompleto"},
        {with([](auto& e) { e.erase("checksum"); }), "«checksum» como texto"},
    };
    for (const auto& c : cases) {
        try {
            BackupEncryptor::decrypt(c.text, kPassword);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const BackupFormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(BackupEnvelope, SchemaVersionIsCheckedBeforeDecrypting) {
    auto envelope = nlohmann::json::parse(BackupEncryptor::encrypt(kPassword, {}, {.iterations = 1000}));
    EXPECT_NO_THROW(ensureSupportedSchema(envelope));
    // Version 4 is current. An older 3 is accepted, while 5 is refused as too new.
    envelope["schema_version"] = 3;
    EXPECT_NO_THROW(ensureSupportedSchema(envelope));
    envelope["schema_version"] = 5;
    EXPECT_THROW(ensureSupportedSchema(envelope), BackupTooNewException);
    // The type counts as well: the text "4" is a format error, just like a missing member.
    envelope["schema_version"] = "4";
    EXPECT_THROW(ensureSupportedSchema(envelope), BackupFormatException);
    envelope.erase("schema_version");
    EXPECT_THROW(ensureSupportedSchema(envelope), BackupFormatException);
    EXPECT_STREQ(BackupTooNewException().what(), "Este backup es de una versión más nueva de la app");
}

}  // namespace
}  // namespace lumarest
