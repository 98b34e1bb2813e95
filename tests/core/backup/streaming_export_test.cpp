/*
 * Checks that the streamed export of a ledger gives the same text, row count and checksum as
 * building the whole payload in memory. The fixture fills a ledger with about three thousand rows,
 * and each test streams it and compares the result with exportAll, encodePayload or
 * BackupEncryptor::decrypt. Reads go through the ledger worker, so the last test also checks that
 * a failing output stream lets go of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "application/backup/ledger_snapshot.h"
#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/sync_checksum.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

using testing::RawSqlite;

class StreamingExportTest : public testing::BackupLedgerTest {
protected:
    // The sample rows and enough transactions (accents, emoji, escapes) for
    // the text to take many pieces.
    void SetUp() override {
        auto payload = testing::samplePayload();
        for (int i = 0; i < 3000; ++i)
            payload.rows<TransactionsRow>().push_back({"tx-n" + std::to_string(i), "expense", 100 + i,
                                                       "Pago nº " + std::to_string(i) + " «café» 🍔 \"x\"\\", "food",
                                                       std::nullopt, "Ahorros", std::nullopt, std::nullopt,
                                                       std::nullopt, "2025-03-07", 1741350896 + i});
        importAll(payload);
    }
    // Adds up the tables through a templated lambda called once per row type, as an independent
    // figure for the count that streaming returns.
    static std::uint64_t rowCount(const BackupPayload& payload) {
        std::uint64_t count = 0;
        forEachTable([&]<class Row>() { count += payload.rows<Row>().size(); });
        return count;
    }
};

TEST_F(StreamingExportTest, ThePiecesJoinIntoTheTextOfTheExportedRows) {
    // Text stored by another SQLite client: invalid UTF-8 and a control character.
    container.reset();
    // The ledger is closed before this separate connection writes and opened again afterwards. The
    // cast relabels the bytes as text without checking them, so both export paths have to treat
    // bad text alike.
    RawSqlite(dir / "corvalune.sqlite")
        .exec("UPDATE transactions SET description = CAST(X'436166E920' || X'FF01' AS TEXT) WHERE id = 'tx-1'");
    container = open();

    std::vector<std::string> pieces;
    // A string_view owns nothing, so each piece is copied into a string before the callback
    // returns.
    const auto rows = job([&] { return source().streamAllTables([&](std::string_view p) { pieces.emplace_back(p); }); });
    const auto payload = exportAll();
    std::string joined;
    for (const auto& piece : pieces) joined += piece;
    EXPECT_EQ(joined, encodePayload(payload));
    EXPECT_GT(pieces.size(), 3u);
    // A piece may run past the nominal size by less than 1024 bytes, but not grow with the ledger.
    for (const auto& piece : pieces) EXPECT_LT(piece.size(), kPayloadPieceSize + 1024) << "bounded pieces";
    EXPECT_EQ(rows, rowCount(payload));
}

TEST_F(StreamingExportTest, AStreamedSnapshotOpensWithTheWholeTextReaderAndCarriesItsChecksum) {
    std::stringstream out;
    const auto rows = writeLedgerSnapshot(container->ledgerWorkerProvider(), source(), "clave", out);
    const auto payload = exportAll();
    EXPECT_EQ(rows, rowCount(payload));
    EXPECT_GT(rows, 3000u);
    const std::string text = out.str();
    EXPECT_EQ(BackupEncryptor::decrypt(text, "clave"), payload);
    const auto envelope = nlohmann::ordered_json::parse(text);
    // Dumping the parsed envelope gives the same text only if the writer added no spaces;
    // ordered_json keeps the keys in the order they were written.
    EXPECT_EQ(text, envelope.dump()) << "compact, as before";
    // The checksum covers the plain payload text, not the encrypted bytes, so it can be computed
    // from the ledger without a password, as SyncChecksum does on the next line.
    EXPECT_EQ(envelope["checksum"], "sha256:" + backup_crypto::sha256Hex(encodePayload(payload)));
    EXPECT_EQ(envelope["checksum"], job([&] { return SyncChecksum::compute(source()); }));
    EXPECT_THROW(BackupEncryptor::decrypt(text, "otra"), BackupChecksumMismatchException);
}

// A disk that fills up after `room` bytes.
class FillingBuffer : public std::stringbuf {
public:
    explicit FillingBuffer(std::size_t room) : room_(room) {}

private:
    // A block that does not fit is refused whole: with 102000 of 102400 bytes used, a write of 500
    // returns 0 and the ostream goes bad.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (str().size() + static_cast<std::size_t>(n) > room_) return 0;
        return std::stringbuf::xsputn(s, n);
    }
    // Single characters reach the buffer this way when its put area is full, so the limit is
    // needed here too.
    int_type overflow(int_type c) override { return str().size() >= room_ ? traits_type::eof() : std::stringbuf::overflow(c); }
    std::size_t room_;
};

TEST_F(StreamingExportTest, AWriteThatFailsPartWayStopsTheReadAndSaysSoInSpanish) {
    // The room is 102400 bytes, and the snapshot has to be larger than that for the write to fail
    // part-way.
    FillingBuffer disk(100 * 1024);
    std::ostream out(&disk);
    try {
        writeLedgerSnapshot(container->ledgerWorkerProvider(), source(), "clave", out);
        ADD_FAILURE() << "finished on a full disk";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No se pudo escribir el backup"), std::string::npos) << error.what();
    }
    // This read runs as a worker job, so it would not finish if the failed snapshot still occupied
    // the worker.
    EXPECT_EQ(job([&] { return container->configRepositoryProvider().get("theme_mode"); }), "light")
        << "the worker is free again";
}

}  // namespace
}  // namespace lumarest
