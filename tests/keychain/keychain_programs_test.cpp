/*
 * Runs the keychain probe as a child process and checks where a key ends up with no secret
 * service, with a mute one and with a working one. Each test passes a fresh secret through
 * standard input and compares the probe's exact output with the expected lines. Two of them also
 * scan the directories the child could write to for the secret's plain bytes.
 */
#include <gtest/gtest.h>

#include "platform/session_fallback_secret_store.h"
#include "support/keychain_test_environment.h"
#include "support/programs.h"

namespace lumarest {
namespace {

using namespace testing;

TEST(KeychainInAProgram, WithoutASecretServiceTheKeyIsKeptForTheSessionOnlyAndWrittenNowhere) {
    TempDir dir;
    std::filesystem::create_directories(dir / "home");
    const std::string secret = freshSecret("sk-session-");
    auto env = environmentWithoutSecretService(dir.path().string());
    // The data directory sits beside home under dir, so the single scan at the end covers both.
    env.push_back("LUMAREST_DATA_DIR=" + (dir / "data").string());

    const auto run = runProgram({kProbePath, "--timeout-ms", "10000"}, env, secret);

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "session: same, platform store missed\n");
    // The comparison is exact, so a notice printed once for the write and again for the read would
    // fail.
    EXPECT_EQ(run.err, std::string(SessionFallbackSecretStore::kSessionOnlyNotice) + "\n");
    EXPECT_FALSE(anyFileContains(dir.path(), secret)) << "the key reached a file under HOME or the data directory";
}

TEST(KeychainInAProgram, ASecretServiceThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    const PrivateSecretService silent(PrivateSecretService::Keyring::silent);
    TempDir dir;
    std::filesystem::create_directories(dir / "home");
    const std::string secret = freshSecret("sk-silent-");

    const auto started = std::chrono::steady_clock::now();
    const auto run = runProgram({kProbePath, "--timeout-ms", "300"}, silent.environmentFor(dir / "home"), secret);
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "session: same, platform store missed\n");
    EXPECT_EQ(run.err, std::string(SessionFallbackSecretStore::kSessionOnlyNotice) + "\n");
    // Ten seconds leaves room for process start and several 300 ms waits, yet stays below one
    // 25-second wait.
    EXPECT_LT(took, std::chrono::seconds(10)) << "D-Bus's own 25-second wait was not what ended it";
}

TEST(KeychainInAProgram, BesideAnApplicationAnyThreadReachesTheKeyring) {
    TempDir dir;
    std::filesystem::create_directories(dir / "home");
    const std::string secret = freshSecret("sk-app-");
    auto env = secretService().environmentFor(dir / "home");
    env.push_back("LUMAREST_DATA_DIR=" + (dir / "data").string());

    const auto run = runProgram({kProbePath, "--with-application", "--timeout-ms", "10000"}, env, secret);

    ASSERT_EQ(run.status, 0) << run.err;
    // The order of the lines is fixed, because the probe finishes on the application thread before
    // it starts the worker.
    EXPECT_EQ(run.out,
              "application thread: same, platform store reached\n"
              "worker thread: same, platform store reached\n");
    EXPECT_EQ(secretService().lookup("Lumarest", "llm_api_key_openai"), secret);
    EXPECT_FALSE(anyFileContains(dir.path(), secret));
    EXPECT_FALSE(anyFileContains(secretService().home(), secret)) << "the keyring's own files hold it encrypted";
}

}  // namespace
}  // namespace lumarest
