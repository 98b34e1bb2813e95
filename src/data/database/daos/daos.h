#pragma once

// One data-access object per table. Most need only the shared SQL of TableDao;
// the ones below add the queries particular to their table.

#include "data/database/daos/table_dao.h"
#include "domain/enums/enums.h"

namespace lumarest {

class TransactionDao : public TableDao<TransactionsRow> {
public:
    using TableDao::TableDao;
    // The list order of transactions: newest date first, then newest recorded
    // first, then storage order (which the date index gives at no cost), so that
    // every read of the list agrees whichever index the planner picks.
    static constexpr std::string_view kNewestFirst = "\"date\" DESC, \"created_at\" DESC, rowid";
    std::vector<TransactionsRow> selectByTransferId(const std::string& transferId) {
        return selectWhere("transfer_id", transferId);
    }

    // Dates stored as "YYYY-MM-DD" digits order as text exactly as the dates do,
    // so the date-range reads below are exact while no row is irregular: a date
    // in another form, or a type that is no TxType name (which reading must reject).
    static const std::string& irregularCondition() {
        static const std::string sql = [] {
            std::string names;
            for (auto name : EnumNames<TxType>::kNames) names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
            return "NOT (\"date\" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND \"type\" IN (" + names + "))";
        }();
        return sql;
    }
    // One probe of the partial index the migration keeps over irregularCondition().
    bool hasIrregularRows() {
        auto stmt = db_.prepare("SELECT 1 FROM \"transactions\" WHERE " + irregularCondition() + " LIMIT 1");
        return stmt.step();
    }

    // Rows whose date text lies in [low, high] and whose type is one of `types`
    // (any when empty), in list order; at most `limit` when given.
    struct DateRange {
        std::string low, high;
        std::vector<std::string> types;
    };
    std::vector<TransactionsRow> selectInDateRange(const DateRange& range, std::optional<std::int64_t> limit) {
        auto stmt = db_.prepare(selectSql() + whereSql(range) + orderSql() +
                                (limit ? " LIMIT ?" + std::to_string(3 + range.types.size()) : ""));
        bindRange(stmt, range);
        if (limit) stmt.bind(3 + static_cast<int>(range.types.size()), *limit);
        std::vector<TransactionsRow> rows;
        while (stmt.step()) rows.push_back(read(stmt));
        return rows;
    }
    // What a text search needs of one row.
    struct ScannedRow {
        std::int64_t rowid = 0, amount = 0, createdAt = 0;
        std::string date, description, category;
    };
    // The same selection streamed to `sink`, which returns false to stop: in
    // list order through the date index, or else in table order, which reads a
    // row several times faster than a lookup from the index does.
    template <class Sink>
    void scanInDateRange(const DateRange& range, bool inListOrder, Sink&& sink) {
        auto stmt = db_.prepare(
            "SELECT rowid, \"amount\", \"created_at\", \"date\", \"description\", \"category\" FROM \"transactions\"" +
            std::string(inListOrder ? "" : " NOT INDEXED") + whereSql(range) + (inListOrder ? orderSql() : ""));
        bindRange(stmt, range);
        ScannedRow row;
        while (stmt.step()) {
            row.rowid = stmt.integer(0);
            row.amount = stmt.integer(1);
            row.createdAt = stmt.integer(2);
            row.date = stmt.text(3);
            row.description = stmt.text(4);
            row.category = stmt.text(5);
            if (!sink(row)) return;
        }
    }
    // The columns the month reports need of the rows in the range, from the
    // index that holds them, in no particular order.
    struct FiguresRow {
        std::int64_t rowid = 0, createdAt = 0, amount = 0;
        std::string date, type, category;
    };
    template <class Sink>
    void scanFigures(const DateRange& range, Sink&& sink) {
        auto stmt = db_.prepare(kFiguresSelect + std::string(" INDEXED BY \"transactions_figures\"") + whereSql(range));
        bindRange(stmt, range);
        FiguresRow row;
        while (stmt.step()) {
            readFigures(stmt, row);
            sink(row);
        }
    }
    std::optional<FiguresRow> selectFigures(std::int64_t rowid) {
        auto stmt = db_.prepare(kFiguresSelect + std::string(" WHERE rowid = ?1"));
        stmt.bind(1, rowid);
        if (!stmt.step()) return std::nullopt;
        FiguresRow row;
        readFigures(stmt, row);
        return row;
    }
    // The rowids of the rows whose date text lies in [low, high] (types are not
    // applied), from an index alone, to `sink`, which returns false to stop: in
    // list order, or largest amount first with ties in list order.
    enum class RowidOrder { list, largestAmountFirst };
    template <class Sink>
    void scanRowids(const DateRange& range, RowidOrder order, Sink&& sink) {
        auto stmt = db_.prepare(order == RowidOrder::list
                                    ? "SELECT rowid FROM \"transactions\" INDEXED BY \"transactions_by_date\" "
                                      "WHERE \"date\" >= ?1 AND \"date\" <= ?2" + orderSql()
                                    : "SELECT rowid FROM \"transactions\" INDEXED BY \"transactions_by_amount\" "
                                      "WHERE \"date\" >= ?1 AND \"date\" <= ?2 ORDER BY \"amount\" DESC, " +
                                          std::string(kNewestFirst));
        stmt.bind(1, range.low);
        stmt.bind(2, range.high);
        while (stmt.step())
            if (!sink(stmt.integer(0))) return;
    }
    // How many rows the range holds (types not applied), counted in the date index.
    std::size_t countInDateRange(const DateRange& range) {
        auto stmt = db_.prepare("SELECT count(*) FROM \"transactions\" INDEXED BY \"transactions_by_date\" "
                                "WHERE \"date\" >= ?1 AND \"date\" <= ?2");
        stmt.bind(1, range.low);
        stmt.bind(2, range.high);
        stmt.step();
        return static_cast<std::size_t>(stmt.integer(0));
    }
    // What ordering and filtering a row needs.
    struct OrderKeys {
        std::int64_t amount = 0, createdAt = 0;
        std::string date, type;
    };
    std::optional<OrderKeys> selectOrderKeys(std::int64_t rowid) {
        auto stmt = db_.prepare("SELECT \"amount\", \"created_at\", \"date\", \"type\" FROM \"transactions\" WHERE rowid = ?1");
        stmt.bind(1, rowid);
        if (!stmt.step()) return std::nullopt;
        return OrderKeys{stmt.integer(0), stmt.integer(1), stmt.text(2), stmt.text(3)};
    }
    struct Texts {
        std::string description, category;
    };
    std::optional<Texts> selectTexts(std::int64_t rowid) {
        auto stmt = db_.prepare("SELECT \"description\", \"category\" FROM \"transactions\" WHERE rowid = ?1");
        stmt.bind(1, rowid);
        if (!stmt.step()) return std::nullopt;
        return Texts{stmt.text(0), stmt.text(1)};
    }
    // The first `limit` rows of the account in list order, from the account index.
    std::vector<TransactionsRow> selectNewestOfAccount(const std::string& account, std::int64_t limit) {
        auto stmt = db_.prepare(selectSql() + " WHERE \"account\" = ?1" + orderSql() + " LIMIT ?2");
        stmt.bind(1, account);
        stmt.bind(2, limit);
        std::vector<TransactionsRow> rows;
        while (stmt.step()) rows.push_back(read(stmt));
        return rows;
    }
    std::optional<TransactionsRow> selectByRowid(std::int64_t rowid) {
        auto stmt = db_.prepare(selectSql() + " WHERE rowid = ?1");
        stmt.bind(1, rowid);
        if (!stmt.step()) return std::nullopt;
        return read(stmt);
    }

    // A row with its rowid, the last part of the list order.
    struct KeyedRow {
        std::int64_t rowid = 0;
        TransactionsRow row;
    };
    // The transactions a list shows: one account's, else one card's, else all.
    struct Origin {
        std::optional<std::string> account, card;
    };
    // A place in list order: a row's date, created_at and rowid.
    struct ListPlace {
        std::string date;
        std::int64_t createdAt = 0;
        std::int64_t rowid = 0;
    };
    // Up to `limit` rows of `origin` that come after `after` (from the top when
    // absent) in list order, read from the index that holds that order, so a
    // page costs its own rows whatever the size of the table.
    std::vector<KeyedRow> selectPage(const Origin& origin, const std::optional<ListPlace>& after, std::int64_t limit) {
        const char* index = origin.account ? "transactions_by_account" : origin.card ? "transactions_by_card"
                                                                                   : "transactions_by_date";
        std::string where = origin.account ? " AND \"account\" = ?5" : origin.card ? " AND \"card\" = ?5" : "";
        // Every row up to the place's date, less those of that date up to the place itself.
        if (after)
            where += " AND \"date\" <= ?2 AND NOT (\"date\" = ?2 AND (\"created_at\" > ?3 OR "
                     "(\"created_at\" = ?3 AND rowid <= ?4)))";
        auto stmt = db_.prepare(keyedSelectSql() + " INDEXED BY \"" + index + "\" WHERE 1" + where + orderSql() +
                                " LIMIT ?1");
        stmt.bind(1, limit);
        if (after) {
            stmt.bind(2, after->date);
            stmt.bind(3, after->createdAt);
            stmt.bind(4, after->rowid);
        }
        if (origin.account || origin.card) stmt.bind(5, origin.account ? *origin.account : *origin.card);
        return readKeyed(stmt);
    }
    std::optional<KeyedRow> selectKeyedByRowid(std::int64_t rowid) {
        auto stmt = db_.prepare(keyedSelectSql() + " WHERE rowid = ?1");
        stmt.bind(1, rowid);
        auto rows = readKeyed(stmt);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }
    // Every row sharing `transferId`, in list order.
    std::vector<KeyedRow> selectKeyedByTransferId(const std::string& transferId) {
        auto stmt = db_.prepare(keyedSelectSql() + " WHERE \"transfer_id\" = ?1" + orderSql());
        stmt.bind(1, transferId);
        return readKeyed(stmt);
    }

private:
    static std::string keyedSelectSql() {
        static const std::string sql = "SELECT " + columnList<TransactionsRow>() + ", rowid FROM \"transactions\"";
        return sql;
    }
    static std::vector<KeyedRow> readKeyed(Statement& stmt) {
        std::vector<KeyedRow> rows;
        while (stmt.step()) rows.push_back({stmt.integer(columnCount<TransactionsRow>()), read(stmt)});
        return rows;
    }
    static constexpr const char* kFiguresSelect =
        "SELECT rowid, \"created_at\", \"amount\", \"date\", \"type\", \"category\" FROM \"transactions\"";
    static void readFigures(Statement& stmt, FiguresRow& row) {
        row.rowid = stmt.integer(0);
        row.createdAt = stmt.integer(1);
        row.amount = stmt.integer(2);
        row.date = stmt.text(3);
        row.type = stmt.text(4);
        row.category = stmt.text(5);
    }
    static std::string whereSql(const DateRange& range) {
        std::string sql = " WHERE \"date\" >= ?1 AND \"date\" <= ?2";
        for (std::size_t i = 0; i < range.types.size(); ++i)
            sql += (i == 0 ? " AND \"type\" IN (?" : ", ?") + std::to_string(3 + i) + (i + 1 == range.types.size() ? ")" : "");
        return sql;
    }
    static std::string orderSql() { return " ORDER BY " + std::string(kNewestFirst); }
    static void bindRange(Statement& stmt, const DateRange& range) {
        stmt.bind(1, range.low);
        stmt.bind(2, range.high);
        for (std::size_t i = 0; i < range.types.size(); ++i) stmt.bind(3 + static_cast<int>(i), range.types[i]);
    }
};

// Accounts and cards are referred to by id or by name.
template <class Row>
class NamedRowDao : public TableDao<Row> {
public:
    using TableDao<Row>::TableDao;
    // Throws AmbiguousReferenceError when the text matches several rows.
    std::optional<Row> selectByIdOrName(const std::string& text) {
        return this->single(this->selectSql() + " WHERE \"id\" = ?1 OR \"name\" = ?1", text);
    }
};

class AccountDao : public NamedRowDao<AccountsRow> {
public:
    using NamedRowDao::NamedRowDao;
};

class CardDao : public NamedRowDao<CardsRow> {
public:
    using NamedRowDao::NamedRowDao;
};

class DebtDao : public TableDao<DebtsRow> {
public:
    using TableDao::TableDao;
};

class CategoryDao : public TableDao<CategoriesRow> {
public:
    using TableDao::TableDao;
};

class RecurringChargeDao : public TableDao<RecurringChargesRow> {
public:
    using TableDao::TableDao;
};

class InstallmentHistoryDao : public TableDao<InstallmentHistoryRow> {
public:
    using TableDao::TableDao;
};

class MonthFlagsDao : public TableDao<MonthFlagsRow> {
public:
    using TableDao::TableDao;
};

class ConfigDao : public TableDao<ConfigRow> {
public:
    using TableDao::TableDao;
};

}  // namespace lumarest
