/*
 * Restores encrypted envelopes from disk and checks that a restore is all or nothing. The tests
 * build envelopes with BackupEncryptor, damage some of them, write them with writeFile and pass
 * them to LedgerEnvelopeFile, whose constructor checks the outer JSON and whose restore decrypts
 * and replaces the rows. Success is judged by exporting the ledger again, failure by comparing
 * dump() and schema() with what they gave beforehand. The schema is compared as well as the rows
 * because indexes and triggers must come back too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "application/backup/snapshot_files.h"
#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"
#include "data/database/database_error.h"
#include "data/database/transaction_search_index.h"
#include "domain/usecases/reports/search_text.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

using testing::RawSqlite;

const std::string kPassword = "clave de prueba";

// The sample rows and enough transactions for the payload to take many pieces.
BackupPayload largerPayload() {
    // The day is 10 + i % 18, so it runs from 10 to 27 and starts over: i = 17 gives 2025-02-27
    // and i = 18 gives 2025-02-10. It stays two digits long and within February.
    auto payload = testing::samplePayload();
    for (int i = 0; i < 3000; ++i)
        payload.rows<TransactionsRow>().push_back({"tx-n" + std::to_string(i), "expense", 100 + i,
                                                   "Compra nº " + std::to_string(i) + " en «Café»", "food",
                                                   std::nullopt, "Ahorros", std::nullopt, std::nullopt, std::nullopt,
                                                   "2025-02-" + std::to_string(10 + i % 18), 1741350896 + i});
    return payload;
}

class StreamingImportTest : public testing::BackupLedgerTest {
protected:
    // Each call overwrites the same file. The ofstream is a temporary, so it is flushed and closed
    // before the path is returned, and binary mode keeps the envelope byte for byte.
    std::filesystem::path writeFile(const std::string& text) {
        const auto file = dir / "restaurar.encjson";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::uint64_t restore(const std::filesystem::path& file, const std::string& password = kPassword) {
        return LedgerEnvelopeFile(file).restore(container->ledgerWorkerProvider(), source(), password, {});
    }
    // What besides the rows must come back whole: indexes and triggers, by name and SQL.
    std::vector<std::string> schema() {
        return job([&] {
            std::vector<std::string> out;
            // Indexes that SQLite makes by itself have a NULL sql column, and NULL would swallow
            // the whole concatenation without coalesce. Sorting by name lets an index that was
            // dropped and created again compare equal.
            auto stmt = container->appDatabaseProvider().prepare(
                "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name");
            while (stmt.step()) out.push_back(stmt.text(0));
            return out;
        });
    }
};

TEST_F(StreamingImportTest, ALargeEnvelopeRestoresEveryRowAndRebuildsTheIndexes) {
    const auto schemaBefore = schema();
    const auto payload = largerPayload();
    const auto file = writeFile(BackupEncryptor::encrypt(kPassword, payload, {.iterations = 1000}));
    const auto rows = restore(file);
    EXPECT_EQ(exportAll(), payload);
    std::uint64_t expected = 0;
    forEachTable([&]<class Row>() { expected += payload.rows<Row>().size(); });
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(schema(), schemaBefore) << "every index and trigger back as it was";
    job([&] {
        TransactionSearchIndex index(container->appDatabaseProvider());
        // The index may not leave restored rows waiting to be indexed, or a search straight after
        // a restore could miss them.
        EXPECT_EQ(index.pendingCount(), 0u) << "the search index holds every restored row";
        // 2999 is the highest number used, so no longer number contains it and exactly one row
        // matches. The query goes through foldForSearch because the stored text has a capital C.
        EXPECT_EQ(index.rowsContaining(foldForSearch("compra nº 2999")).size(), 1u);
    });
}

// Each envelope fails at its end or part-way through, after rows were written
// inside the transaction: the ledger stays exactly as it was.
TEST_F(StreamingImportTest, AnyFailureLeavesTheLedgerWhole) {
    importAll(testing::samplePayload());
    // This key is not in the payload being restored, so a restore that cleared the config table
    // and then failed would show up as a difference in the dump.
    job([&] { container->configRepositoryProvider().set("solo_antes", "sí"); });
    const auto before = dump();
    const auto schemaBefore = schema();

    const auto payload = largerPayload();
    const std::string good = BackupEncryptor::encrypt(kPassword, payload, {.iterations = 1000});
    // Finds the quote that closes the payload text. Eight characters before it is still inside the
    // Base64 and clear of any padding, which takes up at most the last two characters.
    const auto payloadEnd = good.find(R"(","checksum")");
    // The text is taken by value, so `good` stays intact for the other cases. With the checksum
    // last, an envelope ends in a digit, a quote and a brace, so size() - 3 is the last checksum
    // digit; swapping it for another digit keeps the JSON valid.
    const auto changedAt = [](std::string text, std::size_t at, char c) {
        text[at] = c;
        return text;
    };
    std::string text = encodePayload(payload);
    // Removes the closing "]}" and appends one more row to the last table before closing it again.
    // The JSON stays valid, and the error comes only after the good rows have been read.
    const std::string badLastRow = text.substr(0, text.size() - 2) + R"(,{"key":5}]})";
    // Without the final brace the rows are complete but the document is not. Like the bad row,
    // this text is encrypted properly, so the checksum matches and only parsing can reject it.
    const std::string cutShort = text.substr(0, text.size() - 1);
    auto newer = nlohmann::ordered_json::parse(good);
    newer["schema_version"] = 99;
    auto notOurs = nlohmann::ordered_json::parse(good);
    notOurs["magic"] = "OtraCosa";

    enum class Failure { checksum, format, tooNew, magic };
    const struct {
        const char* what;
        std::string envelope;
        std::string password;
        Failure failure;
        const char* message;
    } cases[] = {
        {"wrong password", good, "otra", Failure::checksum, ""},
        {"a byte near the end altered", changedAt(good, payloadEnd - 8, good[payloadEnd - 8] == 'A' ? 'B' : 'A'),
         kPassword, Failure::checksum, ""},
        {"checksum altered", changedAt(good, good.size() - 3, good[good.size() - 3] == '0' ? '1' : '0'), kPassword,
         Failure::checksum, ""},
        {"Base64 broken near the end", changedAt(good, payloadEnd - 8, '*'), kPassword, Failure::format,
         "Base64 inválido en «payload»"},
        {"last row malformed", BackupEncryptor::encryptText(kPassword, badLastRow, {.iterations = 1000}), kPassword,
         Failure::format, "de «config»: «key» falta o no es un texto"},
        {"payload cut short", BackupEncryptor::encryptText(kPassword, cutShort, {.iterations = 1000}), kPassword,
         Failure::format, "no es JSON válido"},
        {"newer schema", newer.dump(), kPassword, Failure::tooNew, ""},
        {"another magic", notOurs.dump(), kPassword, Failure::magic, ""},
    };
    // The cases share one ledger, so each one also starts from whatever the one before it left
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = writeFile(c.envelope);
        // The exception type tells the cases apart, and format errors must also carry the expected
        // message. An exception of another type escapes and fails the test.
        try {
            restore(file, c.password);
            ADD_FAILURE() << "restored";
        } catch (const BackupChecksumMismatchException&) {
            EXPECT_EQ(c.failure, Failure::checksum);
        } catch (const BackupTooNewException&) {
            EXPECT_EQ(c.failure, Failure::tooNew);
        } catch (const BackupMagicMismatchException&) {
            EXPECT_EQ(c.failure, Failure::magic);
        } catch (const BackupFormatException& error) {
            EXPECT_EQ(c.failure, Failure::format) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(schema(), schemaBefore);
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(StreamingImportTest, AFileThatIsNotThereOrNotAnEnvelopeIsRefusedInSpanish) {
    // These are refused by the constructor alone, with no password given. They cover text that
    // ends early, text after the closing brace, a hundred nested arrays against the depth limit,
    // and a string of 70000 characters against a limit of 64 KB, or 65536 bytes.
    const struct {
        std::string content;
        const char* message;
    } cases[] = {
        {"", "no es JSON"},
        {"[1, 2]", "no es un objeto JSON"},
        {R"({"magic":"CorvaluneBackupV1","schema_version":4,"payload":"AAAA")", "no es JSON"},
        {R"({"magic":"CorvaluneBackupV1","schema_version":4} x)", "no es JSON"},
        {R"({"magic":"CorvaluneBackupV1","schema_version":4,"extra":)" + std::string(100, '[') +
             std::string(100, ']') + "}",
         "anida"},
        {R"({"magic":"CorvaluneBackupV1","schema_version":4,"extra":")" + std::string(70000, 'x') + R"("})",
         "64 KB"},
    };
    for (const auto& c : cases) {
        try {
            LedgerEnvelopeFile{writeFile(c.content)};
            // Cut to 80 characters so that the 70000 character case does not flood the test
            // output.
            ADD_FAILURE() << "opened: " << c.content.substr(0, 80);
        } catch (const BackupFormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    try {
        // A file that cannot be found is caught as a plain runtime_error, while bad content above
        // has to be a BackupFormatException.
        LedgerEnvelopeFile{dir / "no-existe.encjson"};
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no existe"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace lumarest
