#include <gtest/gtest.h>

#include <algorithm>

#include "support/fake_google_server.h"
#include "support/keychain_test_environment.h"
#include "support/programs.h"

namespace lumarest {
namespace {

using namespace testing;

constexpr const char* kPassword = "una clave larga";

// lumarest-cli over one data directory, the private secret service and the fake Google.
struct CloudCli {
    std::filesystem::path dataDir;
    std::vector<std::string> env;

    CloudCli(const TempDir& dir, const std::string& name, const FakeGoogleServer& google) : dataDir(dir / name) {
        std::filesystem::create_directories(dir / "home");
        env = secretService().environmentFor(dir / "home");
        const auto config = google.config();
        env.insert(env.end(), {"LUMAREST_GOOGLE_CLIENT_ID=" + config.clientId,
                               "LUMAREST_GOOGLE_CLIENT_SECRET=" + config.clientSecret,
                               "LUMAREST_GOOGLE_AUTH_URL=" + config.authorizationEndpoint,
                               "LUMAREST_GOOGLE_TOKEN_URL=" + config.tokenEndpoint,
                               "LUMAREST_GOOGLE_DRIVE_URL=" + config.driveBaseUrl,
                               std::string("LUMAREST_BACKUP_PASSWORD=") + kPassword, "BROWSER=true"});
    }
    std::vector<std::string> argv(std::vector<std::string> args) const {
        args.insert(args.begin(), {kCliPath, "--data-dir", dataDir.string()});
        return args;
    }
    ChildProcess::Outcome run(std::vector<std::string> args, std::vector<std::string> extraEnv = {}) const {
        auto environment = env;
        for (const auto& entry : extraEnv) {  // replaces the variable of that name
            const auto name = entry.substr(0, entry.find('=') + 1);
            std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            environment.push_back(entry);
        }
        return runProgram(argv(std::move(args)), environment);
    }
    std::string config(const std::string& key) const { return run({"config", "get", key}).out; }
    void set(const std::string& key, const std::string& value) const {
        const auto done = run({"config", "set", key, value});
        ASSERT_EQ(done.status, 0) << done.err;
    }

    // `backup signin`, consenting in the test browser at the address it prints.
    ChildProcess::Outcome signIn(TestBrowser& browser) const {
        ChildProcess signing(argv({"backup", "signin"}), env);
        std::string line;
        for (int i = 0; i < 5 && line.rfind("http", 0) != 0; ++i) line = signing.readLine();
        EXPECT_EQ(line.rfind("http", 0), 0u) << "the authorisation address is printed";
        browser.visit(browser.consent(line));
        return signing.finish();
    }
};

TEST(CliCloudBackup, SignInThenCreateListRestoreAndDeleteInDrive) {
    TempDir dir;
    FakeGoogleServer google;
    TestBrowser browser;
    const CloudCli cli(dir, "data", google);

    const auto notChosen = cli.run({"backup", "list"});
    EXPECT_EQ(notChosen.status, 1);
    EXPECT_NE(notChosen.err.find("Conecta un proveedor primero"), std::string::npos) << notChosen.err;

    cli.set("backup_provider_type", "googleDrive");
    const auto signedIn = cli.signIn(browser);
    ASSERT_EQ(signedIn.status, 0) << signedIn.err;
    EXPECT_NE(signedIn.out.find("✓ Conectado"), std::string::npos);
    const auto stored = secretService().lookup("Lumarest", "backup_oauth_google_drive");
    ASSERT_TRUE(stored.has_value()) << "tokens in the secret service";
    const auto accessToken = nlohmann::json::parse(*stored)["access_token"].get<std::string>();
    EXPECT_FALSE(anyFileContains(dir.path(), accessToken)) << "never in the data directory or home";

    cli.set("theme_mode", "light");
    const auto created = cli.run({"backup", "create"});
    ASSERT_EQ(created.status, 0) << created.err;
    ASSERT_EQ(google.files().size(), 1u);
    const std::string name = google.files()[0].name;
    EXPECT_EQ(created.out, "✓ Backup creado: " + name + "\n");
    EXPECT_EQ(name.rfind("Corvalune-Backup-", 0), 0u);
    EXPECT_NE(cli.config("backup_last_backup_at"), "\n") << "the moment of the backup is recorded";
    EXPECT_EQ(google.files()[0].content.find("light"), std::string::npos) << "the payload is encrypted";

    // More files than a page holds: every page is read.
    google.setLargestPage(2);
    for (const char* other : {"Corvalune-Backup-20250101-000000.encjson", "Corvalune-Backup-20250102-000000.encjson"})
        google.putFile(other, "{}");
    const auto listed = cli.run({"backup", "list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.rfind(name + "  ", 0), 0u) << listed.out;
    EXPECT_NE(listed.out.find(" KB\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("Corvalune-Backup-20250102-000000.encjson"), std::string::npos) << listed.out;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 3) << listed.out;

    cli.set("theme_mode", "dark");
    const auto wrong = cli.run({"backup", "restore", name}, {"LUMAREST_BACKUP_PASSWORD=otra"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("Contraseña incorrecta o backup corrupto"), std::string::npos) << wrong.err;
    EXPECT_EQ(cli.config("theme_mode"), "dark\n") << "a failed restore changes nothing";
    const auto restored = cli.run({"backup", "restore", name});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(cli.config("theme_mode"), "light\n");

    const auto missing = cli.run({"backup", "delete", "no-existe.encjson"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No se encontró el backup \"no-existe.encjson\"."), std::string::npos) << missing.err;
    const auto deleted = cli.run({"backup", "delete", name});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(google.files().size(), 2u);

    google.revokeAccessTokens();
    google.failWith(FakeGoogleServer::Endpoint::token, 400);
    const auto expired = cli.run({"backup", "list"});
    EXPECT_EQ(expired.status, 1);
    EXPECT_NE(expired.err.find("Tu sesión expiró"), std::string::npos) << expired.err;
}

TEST(CliCloudBackup, TwoDataDirectoriesSyncThroughOneDriveAndOnlyRealChangesConflict) {
    TempDir dir;
    FakeGoogleServer google;
    TestBrowser browser;
    const CloudCli a(dir, "a", google), b(dir, "b", google);
    for (const auto* device : {&a, &b}) device->set("backup_provider_type", "googleDrive");
    ASSERT_EQ(a.signIn(browser).status, 0) << "one sign-in per user account: the secret service is shared";
    a.set("theme_mode", "light");
    b.set("theme_mode", "dark");
    const std::string undoHint = "Los datos reemplazados quedaron guardados: lumarest-cli backup undo los recupera.\n";

    struct Step {
        const CloudCli& device;
        std::vector<std::string> args;
        int status;
        std::string out;
    } steps[] = {
        {a, {"sync"}, 0, "✓ Datos subidos a la nube\n"},
        {b, {"sync"}, 0, "✓ Datos actualizados desde la nube\n" + undoHint},
        {b, {"sync"}, 0, "✓ Ya estabas sincronizado\n"},  // its own bookkeeping is no change
        {a, {"sync"}, 0, "✓ Ya estabas sincronizado\n"},
    };
    for (const auto& step : steps) {
        const auto done = step.device.run(step.args);
        EXPECT_EQ(done.status, step.status) << done.err;
        EXPECT_EQ(done.out, step.out);
    }
    EXPECT_EQ(b.config("theme_mode"), "light\n") << "b took a's data at its pull";

    a.set("theme_mode", "system");
    b.set("theme_mode", "dark");
    ASSERT_EQ(a.run({"sync"}).status, 0);
    const auto files = google.files();
    const auto syncFiles = std::count_if(files.begin(), files.end(),
                                         [](const auto& file) { return file.name == "Lumarest-Sync-Current.encjson"; });
    EXPECT_EQ(syncFiles, 1) << "a push removes the older copies";
    const auto conflict = b.run({"sync"});
    EXPECT_EQ(conflict.status, 3);
    EXPECT_NE(conflict.out.find("Conflicto de sincronización"), std::string::npos) << conflict.out;
    const auto remote = b.run({"sync", "--keep-remote"});
    ASSERT_EQ(remote.status, 0) << remote.err;
    EXPECT_EQ(remote.out, "✓ Datos reemplazados por los de la nube\n" + undoHint);
    EXPECT_EQ(b.config("theme_mode"), "system\n") << "the cloud's data, which a pushed";

    const auto undone = b.run({"backup", "undo"});
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(b.config("theme_mode"), "dark\n") << "b's own change is back";
    ASSERT_EQ(b.run({"backup", "undo"}).status, 0);
    EXPECT_EQ(b.config("theme_mode"), "system\n") << "an undo is undone the same way";
}

TEST(CliCloudBackup, AFirstSyncKeepsTheDevicesOwnAccountsUntilItChooses) {
    TempDir dir;
    FakeGoogleServer google;
    TestBrowser browser;
    const CloudCli a(dir, "a", google), c(dir, "c", google);
    for (const auto* device : {&a, &c}) device->set("backup_provider_type", "googleDrive");
    ASSERT_EQ(a.signIn(browser).status, 0);
    ASSERT_EQ(a.run({"account", "add", "--name", "De la nube"}).status, 0);
    ASSERT_EQ(a.run({"sync"}).status, 0);

    const auto noCopy = c.run({"backup", "undo"});
    EXPECT_EQ(noCopy.status, 1);
    EXPECT_NE(noCopy.err.find("No hay datos anteriores que recuperar"), std::string::npos) << noCopy.err;

    ASSERT_EQ(c.run({"account", "add", "--name", "Mía"}).status, 0);
    EXPECT_EQ(c.run({"sync"}).status, 3) << "never replaced unasked";
    const auto accounts = [&] { return c.run({"list", "accounts"}).out; };
    EXPECT_NE(accounts().find("Mía"), std::string::npos);
    ASSERT_EQ(c.run({"sync", "--keep-remote"}).status, 0);
    EXPECT_EQ(accounts().find("Mía"), std::string::npos);
    ASSERT_EQ(c.run({"backup", "undo"}).status, 0);
    EXPECT_NE(accounts().find("Mía"), std::string::npos) << "backup undo brings them back";
    EXPECT_EQ(accounts().find("De la nube"), std::string::npos);
    ASSERT_EQ(c.run({"backup", "undo"}).status, 0);
    EXPECT_NE(accounts().find("De la nube"), std::string::npos) << "undoing the undo gives back the cloud's data";
    EXPECT_EQ(accounts().find("Mía"), std::string::npos);
}

}  // namespace
}  // namespace lumarest
