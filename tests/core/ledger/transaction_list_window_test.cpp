// The transactions list window on a real ledger file: after every kind of
// write, the rows it has delivered (applied change by change, as the screen's
// model applies them) are exactly the head of the list read whole and narrowed
// by the plain rule, and a write costs only the rows it touched.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "application/ledger/ledger_worker.h"
#include "application/ledger/live_transaction_list.h"
#include "application/providers/app_container.h"
#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "support/raw_sqlite.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

using Origin = TransactionListOrigin;
using Change = TransactionListChange;

// The list read whole: the origin's transactions in list order, each transfer
// once, at its first leg's place, as its outgoing leg when that leg is there.
std::vector<Transaction> plainList(const std::vector<Transaction>& all, const Origin& origin) {
    auto passes = [&](const Transaction& t) {
        if (origin.account) return t.account == origin.account;
        if (origin.card) return t.card == origin.card;
        return true;
    };
    auto isLeg = [](const Transaction& t) { return t.category == "transfer" && t.transferId; };
    std::unordered_map<std::string, const Transaction*> outgoing;
    for (const Transaction& t : all)
        if (passes(t) && isLeg(t) && t.type == TxType::expense) outgoing.try_emplace(*t.transferId, &t);
    std::vector<Transaction> rows;
    std::unordered_set<std::string> seen;
    for (const Transaction& t : all) {
        if (!passes(t)) continue;
        if (!isLeg(t)) {
            rows.push_back(t);
        } else if (seen.insert(*t.transferId).second) {
            const auto leg = outgoing.find(*t.transferId);
            rows.push_back(leg == outgoing.end() ? t : *leg->second);
        }
    }
    return rows;
}

DateOnly march(int day) { return DateOnly(2025, 3, day); }

Transaction tx(std::string id, TxType type, DateOnly date, int second, std::optional<std::string> account,
               std::optional<std::string> transferId = {}) {
    Transaction t;
    t.id = std::move(id);
    t.type = type;
    t.amount = Money(100);
    t.description = t.id;
    t.category = transferId ? "transfer" : "food";
    t.date = date;
    t.createdAt = Instant(std::chrono::seconds(1741000000 + second));
    t.account = std::move(account);
    t.transferId = std::move(transferId);
    return t;
}

// The screen's live list, and the rows it delivered.
class DeliveredList {
public:
    DeliveredList(AppContainer& c, Origin origin, int pageSize)
        : worker_(c.ledgerWorkerProvider()),
          list_(worker_, std::move(origin), pageSize, [this](const LiveValue<Change>& value) { take(std::get<Change>(value)); }) {
        worker_.run([] {});
    }
    // As the screen asks: from a ledger job with no transaction of its own.
    void fetchMore() {
        worker_.submitSequence([this] { take(list_.fetchMore()); }).get();
    }
    // Lets the worker deliver every commit so far: a refresh that a job
    // schedules (checkExternalChanges) runs before the second empty job.
    void settle() {
        worker_.run([] {});
        worker_.run([] {});
    }
    std::vector<Transaction> rows() {
        settle();
        std::lock_guard lock(mutex_);
        return rows_;
    }
    bool atEnd() {
        settle();
        std::lock_guard lock(mutex_);
        return atEnd_;
    }
    // Rows removed plus rows inserted since the last call.
    int churn() {
        settle();
        std::lock_guard lock(mutex_);
        return std::exchange(churn_, 0);
    }

private:
    void take(Change change) {
        std::lock_guard lock(mutex_);
        for (int at : change.removed) rows_.erase(rows_.begin() + at);
        for (auto& [at, t] : change.inserted) rows_.insert(rows_.begin() + at, std::move(t));
        churn_ += static_cast<int>(change.removed.size() + change.inserted.size());
        atEnd_ = change.atEnd;
    }

    LedgerWorker& worker_;
    std::mutex mutex_;
    std::vector<Transaction> rows_;
    bool atEnd_ = false;
    int churn_ = 0;
    LiveTransactionList list_;  // last: stopped before what its deliveries use
};

// A ledger file with ten expenses on Banco and a transfer to Ahorro whose
// incoming leg is recorded later than its outgoing leg, so comes first.
struct Ledger {
    testing::TempDir dir;
    AppContainer container{{.dataDirectory = dir.path()}};

    Ledger() {
        std::vector<Transaction> rows;
        for (int i = 1; i <= 10; ++i) rows.push_back(tx("n" + std::to_string(i), TxType::expense, march(i + 1), 0, "Banco"));
        rows.push_back(tx("t1-out", TxType::expense, march(6), 10, "Banco", "t1"));
        rows.push_back(tx("t1-in", TxType::income, march(6), 20, "Ahorro", "t1"));
        put(rows);
    }
    template <class F>
    auto job(F f) {
        return container.ledgerWorkerProvider().run(std::move(f));
    }
    // One commit.
    void put(const std::vector<Transaction>& rows) {
        job([&] {
            for (const Transaction& t : rows) container.transactionRepositoryProvider().add(t);
        });
    }
    void remove(const std::vector<std::string>& ids) {
        job([&] {
            for (const std::string& id : ids) container.transactionRepositoryProvider().remove(id);
        });
    }
    Transaction find(const std::string& id) {
        return job([&] { return container.transactionRepositoryProvider().findById(id); }).value();
    }
    std::vector<Transaction> wholeList(const Origin& origin) {
        return plainList(job([&] { return container.transactionRepositoryProvider().getAll(); }), origin);
    }
};

// The delivered rows are the head of the list read whole; all of it once at the end.
void expectHeadOfList(Ledger& ledger, DeliveredList& list, const Origin& origin) {
    auto rows = list.rows();
    auto whole = ledger.wholeList(origin);
    ASSERT_LE(rows.size(), whole.size());
    if (list.atEnd()) EXPECT_EQ(rows.size(), whole.size());
    whole.resize(rows.size());
    EXPECT_EQ(rows, whole);
}

TEST(TransactionListWindowTest, everyWriteKeepsTheLoadedRowsExact) {
    struct Case {
        const char* what;
        Origin origin;
        int pages;  // of 4 rows, loaded before the write
        std::function<void(Ledger&)> write;
        int churn;  // rows removed plus inserted; -1 when the list is read again
    };
    const Case cases[] = {
        {"a new row at the top", {}, 1,
         [](auto& f) { f.put({tx("top", TxType::expense, march(21), 0, "Banco")}); }, 1},
        {"a new row in the middle, by date", {}, 2,
         [](auto& f) { f.put({tx("mid", TxType::expense, march(9), 5, "Banco")}); }, 1},
        {"a new row beyond the loaded part", {}, 1,
         [](auto& f) { f.put({tx("old", TxType::expense, DateOnly(2025, 2, 26), 0, "Banco")}); }, 0},
        {"an edit in place", {}, 1,
         [](auto& f) {
             auto t = f.find("n9");
             t.amount = Money(99900);
             f.put({t});
         },
         2},
        {"an edit that moves a row down", {}, 2,
         [](auto& f) {
             auto t = f.find("n10");
             t.date = march(7);
             f.put({t});
         },
         2},
        {"an edit that moves a row in from beyond the loaded part", {}, 1,
         [](auto& f) {
             auto t = f.find("n1");
             t.date = march(31);
             f.put({t});
         },
         1},
        {"a deletion", {}, 2, [](auto& f) { f.remove({"n8"}); }, 1},
        {"a transfer deleted, both legs", {}, 2,
         [](auto& f) {
             f.remove({"t1-in", "t1-out"});
         },
         1},
        {"a transfer losing its outgoing leg", {}, 2, [](auto& f) { f.remove({"t1-out"}); }, 2},
        {"a transfer, narrowed to its incoming account", {.account = "Ahorro"}, 1,
         [](auto& f) { f.put({tx("t2-in", TxType::income, march(10), 0, "Ahorro", "t2")}); }, 1},
        {"a new transfer leg whose partner comes first", {}, 2,
         [](auto& f) {
             f.put({tx("t3-in", TxType::income, march(8), 30, "Ahorro", "t3"),
                    tx("t3-out", TxType::expense, march(8), 10, "Banco", "t3")});
         },
         1},
        {"a row leaving the origin", {.account = "Banco"}, 1,
         [](auto& f) {
             auto t = f.find("n10");
             t.account = "Ahorro";
             f.put({t});
         },
         1},
        {"a card's row", {.card = "Visa"}, 1,
         [](auto& f) {
             auto t = tx("visa", TxType::creditCharge, march(3), 0, std::nullopt);
             t.card = "Visa";
             f.put({t});
         },
         1},
        {"a table emptied at once", {}, 2,
         [](auto& f) {
             f.job([&] {
                 f.container.appDatabaseProvider().execute("DELETE FROM \"transactions\"");
                 f.container.appDatabaseProvider().markWritten("transactions");
             });
         },
         -1},
        {"another process's write", {}, 1,
         [](auto& f) {
             testing::RawSqlite(f.container.databaseFile())
                 .exec("INSERT INTO \"transactions\" (\"id\", \"type\", \"amount\", \"description\", \"category\", "
                       "\"account\", \"date\", \"created_at\") "
                       "VALUES ('ext', 'expense', 700, 'desde la terminal', 'food', 'Banco', '2025-03-20', 1741000000)");
             f.container.ledgerWorkerProvider().checkExternalChanges();
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ledger ledger;
        DeliveredList list(ledger.container, c.origin, 4);
        for (int page = 1; page < c.pages; ++page) list.fetchMore();
        expectHeadOfList(ledger, list, c.origin);
        list.churn();
        c.write(ledger);
        expectHeadOfList(ledger, list, c.origin);
        if (c.churn >= 0) EXPECT_EQ(list.churn(), c.churn);
        // Paging on from there reaches the same whole list.
        while (!list.atEnd()) list.fetchMore();
        expectHeadOfList(ledger, list, c.origin);
    }
}

}  // namespace
}  // namespace lumarest
