#include "data/database/transaction_search_index.h"

#include <limits>
#include <string_view>
#include <vector>

#include "data/database/app_database.h"
#include "domain/usecases/reports/search_text.h"

namespace lumarest {
namespace {

// Each part's name; the FTS5 table also owns shadow tables named after it.
constexpr std::string_view kTextTable = "transactions_search_text";
constexpr std::string_view kFtsTable = "transactions_search";
constexpr std::string_view kPendingTable = "transactions_search_pending";
constexpr std::string_view kTriggers[] = {"transactions_search_on_insert", "transactions_search_on_update",
                                          "transactions_search_on_delete"};

// Adds a rowid to the pending set without a conflict, which an outer
// statement's own conflict clause (INSERT OR ROLLBACK …) would turn into a failure.
std::string recordPending(std::string_view rowid) {
    return "INSERT INTO \"transactions_search_pending\" (\"row\") SELECT " + std::string(rowid) +
           " WHERE NOT EXISTS (SELECT 1 FROM \"transactions_search_pending\" WHERE \"row\" = " + std::string(rowid) +
           ");";
}

// The tables, in an order in which each finds what it refers to.
const std::vector<std::string>& createTableStatements() {
    static const std::vector<std::string> statements = {
        "CREATE TABLE \"transactions_search_text\" "
        "(\"row\" INTEGER PRIMARY KEY, \"description\" TEXT NOT NULL, \"category\" TEXT NOT NULL)",
        // Exact code points: the texts are folded already, and the trigram
        // tokenizer's own case folding would find more than the search does.
        "CREATE VIRTUAL TABLE \"transactions_search\" USING fts5(\"description\", \"category\", "
        "content = 'transactions_search_text', content_rowid = 'row', tokenize = 'trigram case_sensitive 1')",
        "CREATE TABLE \"transactions_search_pending\" (\"row\" INTEGER PRIMARY KEY)",
    };
    return statements;
}

// The triggers, which refer to the pending table.
const std::vector<std::string>& createTriggerStatements() {
    static const std::vector<std::string> statements = {
        "CREATE TRIGGER \"transactions_search_on_insert\" AFTER INSERT ON \"transactions\" BEGIN " +
            recordPending("new.rowid") + " END",
        "CREATE TRIGGER \"transactions_search_on_update\" AFTER UPDATE ON \"transactions\" BEGIN " +
            recordPending("old.rowid") + recordPending("new.rowid") + " END",
        "CREATE TRIGGER \"transactions_search_on_delete\" AFTER DELETE ON \"transactions\" BEGIN " +
            recordPending("old.rowid") + " END",
    };
    return statements;
}

// An FTS5 string: the text between double quotes, each of its own doubled, so
// that no character of it is query syntax.
std::string ftsString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? "\"\"" : std::string(1, c);
    return out + "\"";
}

// Two characters no stored text holds end every indexed text, so that even its
// last character starts a trigram: a shorter needle is then found among the
// trigrams it begins.
constexpr std::string_view kTextEnd = "\x01\x01";

std::string ended(std::string text) { return text += kTextEnd; }

// Below every rowid: SQLite's rowids are signed 64-bit integers.
constexpr std::int64_t kBeforeEveryRow = std::numeric_limits<std::int64_t>::min();

}  // namespace

void TransactionSearchIndex::ensure() {
    if (isWhole() && endsItsTexts()) return;
    drop();
    create();
    db_.execute("INSERT INTO \"transactions_search_pending\" (\"row\") SELECT rowid FROM \"transactions\"");
}

bool TransactionSearchIndex::isWhole() {
    auto stmt = db_.prepare(
        "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name IN (?1, ?2, ?3)) OR "
        "(type = 'trigger' AND tbl_name = 'transactions' AND name IN (?4, ?5, ?6))");
    stmt.bind(1, kTextTable);
    stmt.bind(2, kFtsTable);
    stmt.bind(3, kPendingTable);
    for (int i = 0; i < 3; ++i) stmt.bind(4 + i, kTriggers[i]);
    stmt.step();
    return stmt.integer(0) == 6;
}

// An index built before texts carried kTextEnd cannot find short needles at a text's end.
bool TransactionSearchIndex::endsItsTexts() {
    auto stmt = db_.prepare("SELECT \"description\" FROM \"transactions_search_text\" LIMIT 1");
    return !stmt.step() || stmt.text(0).ends_with(kTextEnd);
}

void TransactionSearchIndex::drop() {
    dropTriggers();
    for (auto table : {kFtsTable, kTextTable, kPendingTable})
        db_.execute("DROP TABLE IF EXISTS \"" + std::string(table) + "\"");
}

void TransactionSearchIndex::create() {
    for (const auto& sql : createTableStatements()) db_.execute(sql);
    createTriggers();
}

void TransactionSearchIndex::dropTriggers() {
    for (auto trigger : kTriggers) db_.execute("DROP TRIGGER IF EXISTS \"" + std::string(trigger) + "\"");
}

void TransactionSearchIndex::createTriggers() {
    for (const auto& sql : createTriggerStatements()) db_.execute(sql);
}

std::int64_t TransactionSearchIndex::lastTransactionRow() {
    auto stmt = db_.prepare("SELECT coalesce(max(rowid), 0) FROM \"transactions\"");
    stmt.step();
    return stmt.integer(0);
}

// New rows take rowids above every stored one (SQLite gives max + 1).
void TransactionSearchIndex::markPendingAfter(std::int64_t rowid) {
    auto stmt = db_.prepare("INSERT OR IGNORE INTO \"transactions_search_pending\" (\"row\") "
                            "SELECT rowid FROM \"transactions\" WHERE rowid > ?1");
    stmt.bind(1, rowid);
    stmt.run();
}

void TransactionSearchIndex::rebuild() {
    db_.execute("DELETE FROM \"transactions_search_pending\"");
    db_.execute("DELETE FROM \"transactions_search_text\"");
    auto read = db_.prepare("SELECT rowid, \"description\", \"category\" FROM \"transactions\"");
    std::string description, category;
    while (read.step()) {
        foldForSearch(read.text(1), description);
        foldForSearch(read.text(2), category);
        if (canFind(description) && canFind(category)) {
            auto insert = db_.prepare("INSERT INTO \"transactions_search_text\" VALUES (?1, ?2, ?3)");
            insert.bind(1, read.integer(0));
            insert.bind(2, ended(description));
            insert.bind(3, ended(category));
            insert.run();
        } else {
            auto keepPending = db_.prepare("INSERT INTO \"transactions_search_pending\" VALUES (?1)");
            keepPending.bind(1, read.integer(0));
            keepPending.run();
        }
    }
    db_.execute("INSERT INTO \"transactions_search\" (\"transactions_search\") VALUES ('rebuild')");
}

void TransactionSearchIndex::catchUp() {
    const auto pending = pendingRows();
    // After a restore, say, most rows are pending: building afresh is quicker.
    if (pending.size() >= kFewestPendingForRebuild && pending.size() * 8 >= transactionCount()) {
        rebuild();
        return;
    }
    for (std::int64_t rowid : pending) refold(rowid);
}

std::size_t TransactionSearchIndex::transactionCount() {
    auto stmt = db_.prepare("SELECT count(*) FROM \"transactions\"");
    stmt.step();
    return static_cast<std::size_t>(stmt.integer(0));
}

std::optional<std::pair<std::string, std::string>> TransactionSearchIndex::indexedTexts(std::int64_t rowid) {
    auto stmt = db_.prepare("SELECT \"description\", \"category\" FROM \"transactions_search_text\" WHERE \"row\" = ?1");
    stmt.bind(1, rowid);
    if (!stmt.step()) return std::nullopt;
    return std::pair(stmt.text(0), stmt.text(1));
}

std::optional<std::int64_t> TransactionSearchIndex::catchUpAfter(std::int64_t after, std::size_t most) {
    std::vector<std::int64_t> batch;
    {
        auto stmt = db_.prepare(
            "SELECT \"row\" FROM \"transactions_search_pending\" WHERE \"row\" > ?1 ORDER BY \"row\" LIMIT ?2");
        stmt.bind(1, after);
        stmt.bind(2, static_cast<std::int64_t>(most));
        while (stmt.step()) batch.push_back(stmt.integer(0));
    }
    for (std::int64_t rowid : batch) refold(rowid);
    if (batch.empty()) return std::nullopt;
    return batch.back();
}

std::size_t TransactionSearchIndex::pendingCount() {
    auto stmt = db_.prepare("SELECT count(*) FROM \"transactions_search_pending\"");
    stmt.step();
    return static_cast<std::size_t>(stmt.integer(0));
}

void TransactionSearchIndex::catchUpWhenDue() {
    if (pendingCount() >= kPendingBeforeCatchUp) catchUpAfter(kBeforeEveryRow, kPendingBeforeCatchUp);
}

void TransactionSearchIndex::refold(std::int64_t rowid) {
    if (const auto indexed = indexedTexts(rowid)) {
        // An external-content index forgets a row by being told the texts it indexed.
        auto forget = db_.prepare("INSERT INTO \"transactions_search\" (\"transactions_search\", rowid, "
                                  "\"description\", \"category\") VALUES ('delete', ?1, ?2, ?3)");
        forget.bind(1, rowid);
        forget.bind(2, indexed->first);
        forget.bind(3, indexed->second);
        forget.run();
        auto remove = db_.prepare("DELETE FROM \"transactions_search_text\" WHERE \"row\" = ?1");
        remove.bind(1, rowid);
        remove.run();
    }
    auto current = db_.prepare("SELECT \"description\", \"category\" FROM \"transactions\" WHERE rowid = ?1");
    current.bind(1, rowid);
    if (current.step()) {
        const std::string description = foldForSearch(current.text(0));
        const std::string category = foldForSearch(current.text(1));
        // A text the index cannot find exactly stays pending: searches test it directly.
        if (!canFind(description) || !canFind(category)) return;
        for (std::string_view table : {kTextTable, kFtsTable}) {
            auto insert = db_.prepare("INSERT INTO \"" + std::string(table) +
                                      "\" (rowid, \"description\", \"category\") VALUES (?1, ?2, ?3)");
            insert.bind(1, rowid);
            insert.bind(2, ended(description));
            insert.bind(3, ended(category));
            insert.run();
        }
    }
    auto done = db_.prepare("DELETE FROM \"transactions_search_pending\" WHERE \"row\" = ?1");
    done.bind(1, rowid);
    done.run();
}

std::vector<std::int64_t> TransactionSearchIndex::pendingRows() {
    auto stmt = db_.prepare("SELECT \"row\" FROM \"transactions_search_pending\" ORDER BY \"row\"");
    std::vector<std::int64_t> rows;
    while (stmt.step()) rows.push_back(stmt.integer(0));
    return rows;
}

std::vector<std::int64_t> TransactionSearchIndex::rowsContaining(const std::string& needle) {
    // A needle of three code points or more is a trigram query. A shorter one
    // begins some of the trigrams of every text holding it (kTextEnd sees to
    // the last characters): those trigrams' rows are read from the index's
    // vocabulary, all terms from the needle up to the needle followed by 0xFF,
    // a byte UTF-8 never uses.
    const bool byTrigrams = !isShort(needle);
    if (!byTrigrams)
        db_.execute("CREATE VIRTUAL TABLE IF NOT EXISTS temp.\"transactions_search_instances\" "
                    "USING fts5vocab(main, \"transactions_search\", instance)");
    auto stmt = db_.prepare(byTrigrams ? "SELECT rowid FROM \"transactions_search\" WHERE \"transactions_search\" "
                                         "MATCH ?1 ORDER BY rowid"
                                       : "SELECT DISTINCT \"doc\" FROM temp.\"transactions_search_instances\" "
                                         "WHERE \"term\" >= ?1 AND \"term\" < ?2 ORDER BY \"doc\"");
    if (byTrigrams) {
        stmt.bind(1, ftsString(needle));
    } else {
        stmt.bind(1, needle);
        stmt.bind(2, needle + '\xFF');
    }
    std::vector<std::int64_t> rows;
    while (stmt.step()) rows.push_back(stmt.integer(0));
    return rows;
}

bool TransactionSearchIndex::isShort(std::string_view needle) {
    std::size_t codePoints = 0;
    for (unsigned char byte : needle) codePoints += (byte & 0xC0) != 0x80;
    return codePoints < 3;
}

bool TransactionSearchIndex::canFind(std::string_view text) {
    return isIndexableText(text) && text.find(kTextEnd.front()) == std::string_view::npos;
}

}  // namespace lumarest
