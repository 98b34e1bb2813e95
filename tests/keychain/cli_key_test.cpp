#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/session_fallback_secret_store.h"
#include "support/keychain_test_environment.h"
#include "support/programs.h"

namespace lumarest {
namespace {

using namespace testing;

std::string procFile(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// lumarest-cli on the private secret service, with a home and data directory under `dir`.
struct Cli {
    const TempDir& dir;
    std::vector<std::string> env;

    explicit Cli(const TempDir& d, std::vector<std::string> environment) : dir(d), env(std::move(environment)) {
        std::filesystem::create_directories(dir / "home");
    }
    std::vector<std::string> argv(std::vector<std::string> args) const {
        args.insert(args.begin(), {kCliPath, "--data-dir", (dir / "data").string()});
        return args;
    }
    ChildProcess::Outcome run(std::vector<std::string> args, std::string_view input = {}) const {
        return runProgram(argv(std::move(args)), env, input);
    }
};

TEST(CliKey, SetTakesTheKeyFromStandardInputAndShowsItNowhere) {
    TempDir dir;
    const Cli cli(dir, secretService().environmentFor(dir / "home"));
    const std::string secret = freshSecret("sk-proj-");

    ChildProcess setting(cli.argv({"key", "set", "openai"}), cli.env);
    const std::string cmdline = procFile(setting.pid(), "cmdline");
    ASSERT_NE(cmdline.find("key"), std::string::npos) << "read the running CLI's own entry";
    setting.write("  " + secret + " \n");
    EXPECT_EQ(cmdline.find(secret), std::string::npos);
    EXPECT_EQ(procFile(setting.pid(), "environ").find(secret), std::string::npos);
    const auto set = setting.finish();
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "API key de openai guardada.\n");

    EXPECT_EQ(secretService().lookup("Lumarest", "llm_api_key_openai"), secret) << "stored trimmed";
    const auto status = cli.run({"key", "status", "openai"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out, "openai: API key guardada\n");
    for (const auto& run : {set, status}) {
        EXPECT_EQ(run.out.find(secret), std::string::npos);
        EXPECT_EQ(run.err.find(secret), std::string::npos);
    }
    EXPECT_FALSE(anyFileContains(dir.path(), secret)) << "under the CLI's HOME or data directory";
    EXPECT_FALSE(anyFileContains(secretService().home(), secret)) << "the keyring's files hold it encrypted";

    const auto removed = cli.run({"key", "remove", "openai"});
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "API key de openai borrada.\n");
    EXPECT_EQ(cli.run({"key", "status", "openai"}).out, "openai: sin API key\n");
    EXPECT_EQ(secretService().lookup("Lumarest", "llm_api_key_openai"), std::nullopt);
}

TEST(CliKey, MistakesAreRefusedInSpanishAndStoreNothing) {
    TempDir dir;
    const Cli cli(dir, secretService().environmentFor(dir / "home"));
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        const char* message;
    } cases[] = {
        {{"key"}, "", 2, "uso de key:"},
        {{"key", "set"}, "sk-1", 2, "uso: lumarest-cli key set"},
        {{"key", "set", "anthropic", "sk-on-the-command-line"}, "", 2, "Número de argumentos incorrecto"},
        {{"key", "set", "ollama"}, "sk-1", 2, "Ollama no usa API key."},
        {{"key", "status", "mistral"}, "", 2, "Proveedor desconocido: mistral (gemini|anthropic|openai)"},
        {{"key", "set", "anthropic"}, " \t\n", 1, "No se recibió ninguna API key por la entrada estándar"},
        {{"key", "set", "anthropic"}, "sk-one\nsk-two\n", 1, "La API key contiene caracteres de control"},
        {{"key", "set", "anthropic"}, std::string(20000, 'k'), 1, "La API key es demasiado larga"},
    };
    for (const auto& c : cases) {
        const auto run = cli.run(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(secretService().lookup("Lumarest", "llm_api_key_anthropic"), std::nullopt);
    EXPECT_EQ(cli.run({"key", "status", "anthropic"}).out, "anthropic: sin API key\n");
}

// What every secret command says when the store cannot be reached: never success.
void expectNothingClaimed(const Cli& cli, const std::string& secret) {
    const auto set = cli.run({"key", "set", "gemini"}, secret);
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(set.err, std::string(SessionFallbackSecretStore::kSessionOnlyNotice) + "\nLa API key no quedó guardada.\n");
    const auto removed = cli.run({"key", "remove", "gemini"});
    EXPECT_EQ(removed.status, 1);
    EXPECT_EQ(removed.err, std::string(SessionFallbackSecretStore::kNotRemovedNotice) + "\nLa API key no se borró.\n");
    EXPECT_FALSE(anyFileContains(cli.dir.path(), secret));
}

TEST(CliKey, WithoutASessionBusNothingIsClaimedAndNothingWritten) {
    TempDir dir;
    const Cli cli(dir, environmentWithoutSecretService(dir.path().string()));
    expectNothingClaimed(cli, freshSecret("AIza-"));

    const auto status = cli.run({"key", "status", "gemini"});
    EXPECT_EQ(status.status, 1);
    EXPECT_EQ(status.err, std::string(SessionFallbackSecretStore::kUnreadableNotice) +
                              "\nNo se pudo saber si hay una API key guardada.\n");
}

TEST(CliKey, WithoutAKeyringNothingIsClaimedAndNothingWritten) {
    const PrivateSecretService noKeyring(PrivateSecretService::Keyring::missing);
    TempDir dir;
    const std::string secret = freshSecret("AIza-");
    expectNothingClaimed(Cli(dir, noKeyring.environmentFor(dir / "home")), secret);
    EXPECT_FALSE(anyFileContains(noKeyring.home(), secret));
}

}  // namespace
}  // namespace lumarest
