/*
 * Runs the streaming hash, cipher and Base64 classes against the one-shot functions, to show that
 * cutting the input anywhere changes nothing. Data goes in piece by piece, the cipher and Base64
 * updates append to strings the test owns, and a finishing call then gives the digest, the tag or
 * a verdict. The expected values come from the one-shot calls, so the two ways are compared with
 * each other and not with fixed vectors.
 */
#include <gtest/gtest.h>

#include "data/backup/backup_crypto.h"
#include "data/backup/crypto_streams.h"

namespace lumarest::backup_crypto {
namespace {

// 1,000 bytes of every value, so that pieces split groups of three and four,
// blocks of sixteen and multi-byte characters anywhere.
std::string sampleBytes() {
    std::string out;
    // 37 is odd, so the low byte takes all 256 values before it repeats: 11, 48, 85 and so on.
    for (int i = 0; i < 1000; ++i) out += static_cast<char>((i * 37 + 11) & 0xff);
    return out;
}

// `whole` cut into pieces of `size` bytes (the last shorter).
std::vector<std::string_view> piecesOf(std::string_view whole, std::size_t size) {
    std::vector<std::string_view> out;
    // substr stops at the end of the text, so 1,000 bytes cut by 17 give 58 whole pieces and one
    // of 14. An empty text gives no pieces. The views point into `whole`, which must outlive them.
    for (std::size_t at = 0; at < whole.size(); at += size) out.push_back(whole.substr(at, size));
    return out;
}

constexpr std::size_t kPieceSizes[] = {1, 2, 3, 4, 5, 16, 17, 64, 999, 1000};

TEST(CryptoStreams, PiecesOfAnySizeGiveTheBytesOfTheOneShotCalls) {
    const std::string data = sampleBytes();
    const auto key = deriveKey("clave", "sal", 1);
    const std::string nonce(12, '\x07');
    const auto sealed = seal(key, nonce, data);
    for (const std::size_t size : kPieceSizes) {
        SCOPED_TRACE(size);
        Sha256Stream sha;
        GcmStream cipher(GcmStream::Direction::encrypt, key, nonce);
        Base64Encoder encoder;
        std::string ciphertext, text;
        for (const auto piece : piecesOf(data, size)) {
            sha.update(piece);
            cipher.update(piece, ciphertext);
            encoder.update(piece, text);
        }
        // 1,000 bytes are 333 groups of three and one byte over; the last group and its padding
        // can only be written once the input is known to have ended.
        encoder.finish(text);
        EXPECT_EQ(sha.finishHex(), sha256Hex(data));
        EXPECT_EQ(ciphertext, sealed.ciphertext);
        EXPECT_EQ(cipher.finishTag(), sealed.tag);
        EXPECT_EQ(text, base64Encode(data));

        GcmStream decipher(GcmStream::Direction::decrypt, key, nonce);
        Base64Decoder decoder;
        const std::string encoded = base64Encode(sealed.ciphertext);
        std::string bytes, plaintext;
        for (const auto piece : piecesOf(encoded, size)) ASSERT_TRUE(decoder.update(piece, bytes));
        ASSERT_TRUE(decoder.finish());
        EXPECT_EQ(bytes, sealed.ciphertext);
        for (const auto piece : piecesOf(bytes, size)) decipher.update(piece, plaintext);
        // The plaintext has already been handed out by update; only this call tells whether it is
        // authentic.
        EXPECT_TRUE(decipher.finishAndCheck(sealed.tag));
        EXPECT_EQ(plaintext, data);
    }
}

TEST(CryptoStreams, DecryptionRefusesAnAlteredByteOrTag) {
    const auto key = deriveKey("clave", "sal", 1);
    const std::string nonce(12, '\x01');
    const auto sealed = seal(key, nonce, sampleBytes());
    auto altered = sealed.ciphertext;
    // One flipped bit leaves the length as it was, so only the tag can give the change away.
    altered[500] ^= 1;
    std::string ignored;
    GcmStream first(GcmStream::Direction::decrypt, key, nonce);
    first.update(altered, ignored);
    EXPECT_FALSE(first.finishAndCheck(sealed.tag));
    GcmStream second(GcmStream::Direction::decrypt, key, nonce);
    // The ciphertext is intact this time, so the refusal can come only from the tag.
    second.update(sealed.ciphertext, ignored);
    EXPECT_FALSE(second.finishAndCheck(std::string(kTagSize, '\0')));
}

// The streaming decoder accepts exactly what base64Decode accepts, however the text is cut.
TEST(CryptoStreams, Base64DecoderAgreesWithTheOneShotDecoder) {
    // QQ==, QUI= and QUJD are A, AB and ABC, the three ways a last group can be filled. The table
    // holds no verdicts, since base64Decode supplies them.
    const char* cases[] = {"",     "QQ==", "QUI=", "QUJD",     "QUJDRA==", "QQ",   "QQ=",  "Q===", "====",
                           "QQ==QUJD", "QU=I", "QUJD\n", " QUJD", "QUJ-",     "QUJD=", "QUJDR", "QUI==", "+/+/"};
    for (const std::string text : cases) {
        const auto expected = base64Decode(text);
        for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{100}}) {
            SCOPED_TRACE("«" + text + "» in pieces of " + std::to_string(size));
            Base64Decoder decoder;
            std::string out;
            bool valid = true;
            // After the first refusal the decoder gets no more pieces, and finish is not called
            // either.
            for (const auto piece : piecesOf(text, size)) valid = valid && decoder.update(piece, out);
            valid = valid && decoder.finish();
            EXPECT_EQ(valid, expected.has_value());
            if (valid && expected) {
                EXPECT_EQ(out, *expected);
            }
        }
    }
}

}  // namespace
}  // namespace lumarest::backup_crypto
