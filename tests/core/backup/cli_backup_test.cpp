// lumarest-cli backup export / import, run as a separate program.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "backup_test_support.h"
#include "data/backup/backup_encryptor.h"
#include "support/cli_runner.h"

namespace lumarest::testing {
namespace {

// Runs the program against the fixture's own database. The in-process container and the program
// take turns with the file, so cli() closes the container before a run and opens it afterwards.
class CliBackupTest : public BackupLedgerTest {
protected:
    // Puts the option before the subcommand, so every run works on the fixture's directory and not
    // on the user's own data.
    std::vector<std::string> withDataDir(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", dir.path().string()});
        return args;
    }
    // The password in LUMAREST_BACKUP_PASSWORD, or no such variable at all.
    CliRun cli(std::vector<std::string> args, const std::optional<std::string>& password = std::nullopt) {
        container.reset();  // the CLI is another process: let it have the file
        // Removes a variable inherited from the shell that runs the tests. Otherwise a case
        // without a password could silently have one.
        CliOptions options{.unset = {"LUMAREST_BACKUP_PASSWORD"}};
        // An empty password still sets the variable, which is a different case from leaving it out
        // and gets a different message.
        if (password) options.environment.push_back("LUMAREST_BACKUP_PASSWORD=" + *password);
        auto outcome = runCli(dir, withDataDir(std::move(args)), options);
        // Without this the container would stay null and the next import or dump would fail.
        container = open();
        return outcome;
    }
};

TEST_F(CliBackupTest, ExportWritesAPrivateEnvelopeThatImportRestoresExactly) {
    importAll(samplePayload());
    const auto file = (dir / "copia.encjson").string();
    const auto exported = cli({"backup", "export", file}, "s3creta");
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The 17 rows are 2 accounts, 2 cards, 1 debt, 2 categories, 3 transactions, 2 recurring
    // charges, 1 installment history, 1 month flag and 3 config entries.
    EXPECT_NE(exported.out.find("Backup guardado en " + file + " (17 filas)"), std::string::npos) << exported.out;
    EXPECT_EQ(exported.err, "") << "no progress line when stderr is not a terminal";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits. What is left must be read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(BackupEncryptor::decrypt(readText(file), "s3creta"), samplePayload());

    const auto before = dump();
    // An empty import between the two dumps means that equal dumps have to come from the file,
    // rowids included.
    importAll(BackupPayload{});
    const auto imported = cli({"backup", "import", file}, "s3creta");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Backup restaurado"), std::string::npos);
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(dump(), before);
}

TEST_F(CliBackupTest, RefusedImportsSayWhyInSpanishAndChangeNothing) {
    importAll(samplePayload());
    const auto file = dir / "copia.encjson";
    ASSERT_EQ(cli({"backup", "export", file.string()}, "s3creta").status, 0);
    const auto envelope = nlohmann::ordered_json::parse(readText(file));
    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    auto newer = envelope;
    // This case and the one with another magic run without a password or a terminal. Their
    // messages therefore show that both checks come before the password is asked for.
    newer["schema_version"] = 5;
    auto otherMagic = envelope;
    otherMagic["magic"] = "OtraCosa";
    // Well encrypted, but a row lacks a required value.
    auto withNullRow = nlohmann::ordered_json::parse(encodePayload(samplePayload()));
    withNullRow["accounts"][0]["createdAt"] = nullptr;
    // encryptText takes raw text, so this envelope has a valid tag and checksum and is refused
    // only when its rows are decoded. Index 0 is reported as row 1.
    const auto nullRow = BackupEncryptor::encryptText("s3creta", withNullRow.dump(), {.iterations = 1000});
    // Half of this text is JSON cut off in the middle, which serves as the damaged file.
    const std::string full = readText(file);
    const struct {
        std::string what;
        std::string file;
        std::optional<std::string> password;
        std::string message;
    } cases[] = {
        {"wrong password", file.string(), "otra", "Contraseña incorrecta o backup corrupto"},
        {"damaged file", write("cortado.encjson", full.substr(0, full.size() / 2)), "s3creta",
         "El archivo no es un backup válido: no es JSON"},
        {"newer schema", write("nuevo.encjson", newer.dump()), std::nullopt,
         "Este backup es de una versión más nueva de la app"},
        {"another kind of file", write("otro.encjson", otherMagic.dump()), std::nullopt,
         "El archivo no es un backup válido"},
        {"null required member", write("nulo.encjson", nullRow), "s3creta",
         "Fila 1 de «accounts»: «createdAt» falta o no es una fecha"},
        {"missing file", (dir / "no-existe.encjson").string(), "s3creta", "no existe"},
        {"no password and no terminal", file.string(), std::nullopt, "No hay una terminal para pedir la contraseña"},
        {"empty password", file.string(), "", "La contraseña de backup no puede estar vacía"},
    };
    const auto before = dump();
    for (const auto& c : cases) {
        const auto run = cli({"backup", "import", c.file}, c.password);
        // Status 1 is a command that was understood but failed; mistyped commands end with 2.
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // Compared after every case, so a change is reported against the import that made it.
        EXPECT_EQ(dump(), before) << c.what;
    }
}

TEST_F(CliBackupTest, MistypedCommandsShowTheUsage) {
    // In turn: no subcommand, no file, an unknown subcommand and one argument too many. The
    // password is set, so its absence cannot be the cause.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"backup"}, {"backup", "export"}, {"backup", "borrar", "x"}, {"backup", "import", "a", "b"}}) {
        const auto run = cli(args, "x");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("uso de backup"), std::string::npos) << run.err;
    }
    const auto password = cli({"backup", "export", (dir / "x.encjson").string(), "--password", "x"}, "x");
    EXPECT_EQ(password.status, 2) << "the password is never an argument";
}

TEST_F(CliBackupTest, AFailedExportLeavesTheOldFileAndNoTemporary) {
    const auto file = dir / "copia.encjson";
    // Export would replace this file on success, so its old content shows whether a failed run
    // touched it.
    std::ofstream(file) << "anterior";
    const auto noPassword = cli({"backup", "export", file.string()});
    EXPECT_EQ(noPassword.status, 1);
    EXPECT_EQ(readText(file), "anterior");
    const auto missingDir = cli({"backup", "export", (dir / "falta" / "x.encjson").string()}, "x");
    EXPECT_EQ(missingDir.status, 1);
    EXPECT_NE(missingDir.err.find("la carpeta no existe"), std::string::npos) << missingDir.err;
    // A leftover name starting with ".copia" would belong to the export of copia.encjson that
    // failed above.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".copia", 0), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace lumarest::testing
