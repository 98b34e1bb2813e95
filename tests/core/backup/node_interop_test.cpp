// Envelopes exchanged with an independent implementation of the format
// (tests/backup_interop/envelope.js, Node's built-in crypto only).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest::testing {
namespace {

// Letters beyond ASCII make both programs agree on the bytes the key is derived from. It must not
// contain a single quote, which would end the shell quoting in node().
const std::string kPassword = "contraseña ñandú 🔑";

struct NodeRun {
    // Stays -1 unless the command exits normally, so it cannot be taken for success.
    int status = -1;
    std::string out;
};

// Runs the Node script with the password in its environment; `input` goes to its stdin.
NodeRun node(const TempDir& dir, const std::string& args, const std::string& input = "") {
    // popen in read mode gives a pipe for the output only, so the input goes through a file.
    const auto inFile = dir / "node-in.txt";
    std::ofstream(inFile, std::ios::binary) << input;
    // `args` is pasted in as it stands, so callers put their own quotes round paths.
    const std::string command = "LUMAREST_BACKUP_PASSWORD='" + kPassword + "' '" + LUMAREST_NODE + "' '" +
                                LUMAREST_INTEROP_SCRIPT + "' " + args + " < '" + inFile.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    NodeRun run;
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be taken out.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(NodeInterop, NodeDecryptsALumarestEnvelopeToTheExactPayloadText) {
    TempDir dir;
    const auto payload = samplePayload();
    const auto file = dir / "lumarest.encjson";
    std::ofstream(file, std::ios::binary) << BackupEncryptor::encrypt(kPassword, payload);

    const auto decrypted = node(dir, "decrypt '" + file.string() + "'");
    ASSERT_EQ(decrypted.status, 0);
    EXPECT_EQ(decrypted.out, encodePayload(payload));
    const auto json = nlohmann::json::parse(decrypted.out);
    EXPECT_EQ(json["debts"][0]["description"], "línea 1\nlínea 2\t✓");
    // Milliseconds, so this is 1,000 seconds before 1970: negative times must survive too.
    EXPECT_EQ(json["transactions"][2]["createdAt"], -1000000);

    // Opening the file again empties it, so the new envelope replaces the first one.
    std::ofstream(file, std::ios::binary) << BackupEncryptor::encrypt("otra", payload);
    EXPECT_EQ(node(dir, "decrypt '" + file.string() + "'").status, 3) << "Node also refuses a wrong password";
}

TEST(NodeInterop, LumarestOpensANodeEnvelopeWithTheSameChecksum) {
    TempDir dir;
    const auto payload = samplePayload();
    const auto file = dir / "node.encjson";
    // Node gets the payload text on its stdin and writes the envelope to the file.
    ASSERT_EQ(node(dir, "encrypt '" + file.string() + "'", encodePayload(payload)).status, 0);
    const std::string envelope = readText(file);

    EXPECT_EQ(BackupEncryptor::decrypt(envelope, kPassword), payload);
    // The checksum is taken over the plain payload text, so it matches only if not a byte of that
    // text differs.
    EXPECT_EQ(nlohmann::json::parse(envelope)["checksum"],
              "sha256:" + backup_crypto::sha256Hex(encodePayload(payload)))
        << "both programs write the same payload text";
    // A wrong password is reported as a checksum mismatch.
    EXPECT_THROW(BackupEncryptor::decrypt(envelope, "otra"), BackupChecksumMismatchException);
}

}  // namespace
}  // namespace lumarest::testing
