// The reports read months and windows through the date index, and searches
// through the text index, instead of the whole table. These tests hold them to
// the plain algorithm, run here on the repository's full list: filter every row
// in memory, sort stably, cut.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "application/reports/report_queries.h"
#include "core/reports/report_fixture.h"
#include "application/ledger/search_index_upkeep.h"
#include "data/database/database_error.h"
#include "data/database/transaction_search_index.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/get_category_spend_use_case.h"
#include "domain/usecases/reports/get_monthly_summary_use_case.h"
#include "domain/usecases/reports/get_transactions_detail_use_case.h"
#include "domain/usecases/reports/monthly_summary.h"
#include "domain/usecases/reports/search_text.h"
#include "domain/usecases/reports/search_transactions_use_case.h"
#include "support/derived_deliveries.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::Deliveries;
using testing::noonOf;

std::vector<MonthlySummary> trendOf(const std::vector<Transaction>& all, const DateOnly& today) {
    std::vector<MonthlySummary> trend;
    for (int back = 5; back >= 0; --back) trend.push_back(computeMonthlySummary(all, today.addMonths(-back)));
    return trend;
}

WrittenTables everyTableUnknown() {
    WrittenTables written;
    written["transactions"].markUnknown();
    return written;
}

template <class Less>
std::vector<Transaction> sortedCut(std::vector<Transaction> list, Less less, std::size_t limit) {
    std::stable_sort(list.begin(), list.end(), less);
    if (list.size() > limit) list.resize(limit);
    return list;
}

// Within a date the reports leave the order open; this system keeps the later recorded first.
bool newerFirst(const Transaction& a, const Transaction& b) {
    return a.date != b.date ? a.date.isAfter(b.date) : a.createdAt > b.createdAt;
}

TransactionsDetail referenceDetail(const std::vector<Transaction>& all, const DateOnly& month) {
    std::vector<Transaction> kept;
    for (const auto& t : all)
        if (t.date.year() == month.year() && t.date.month() == month.month()) kept.push_back(t);
    return cutToDetail(sortedCut(kept, newerFirst, 301));
}

TransactionsDetail referenceSearch(const std::vector<Transaction>& all, const SearchTransactionsRequest& r,
                                   const DateOnly& today) {
    auto from = r.dateFrom;
    auto to = r.dateTo;
    if (!from && !to && r.monthsBack) {
        from = today.addMonths(-*r.monthsBack);
        to = today;
    }
    std::vector<Transaction> kept;
    for (const auto& t : all) {
        if ((from && t.date.isBefore(*from)) || (to && t.date.isAfter(*to))) continue;
        if (r.type && !(t.type == *r.type ||
                        (*r.type == TxType::expense && t.type == TxType::creditCharge)))
            continue;
        const std::string q = foldForSearch(r.query.value_or(""));
        if (foldForSearch(t.description).find(q) == std::string::npos &&
            foldForSearch(t.category).find(q) == std::string::npos)
            continue;
        kept.push_back(t);
    }
    const std::size_t limit = r.limit ? std::min<std::size_t>(*r.limit, 301) : 301;
    if (r.sortByAmountDesc)
        return cutToDetail(sortedCut(kept, [](const auto& a, const auto& b) { return a.amount > b.amount; }, limit));
    return cutToDetail(sortedCut(kept, newerFirst, limit));
}

Money referenceSpend(const std::vector<Transaction>& all, const std::string& category, const DateOnly& month) {
    Money sum;
    for (const auto& t : all)
        if (t.date.year() == month.year() && t.date.month() == month.month() && t.category == category &&
            (t.type == TxType::expense || t.type == TxType::creditCharge))
            sum = sum + t.amount;
    return sum;
}

class IndexedReadsTest : public testing::ReportTest {
protected:
    std::mt19937 rng{7};
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Three years of transactions, many on the same day and some in the same second.
    void SetUp() override {
        setToday({2025, 3, 31});
        // Accents, capitals, long texts, and the characters LIKE and FTS5 queries treat specially.
        const char* descriptions[] = {"Café", "CAFÉ grande", "Pan", "Taxi", "Librería", "Ñandú", "Cine",
                                      "Pago 100% _listo_", "C:\\ruta\\Ça", "Señal \"wifi\" OR cable*",
                                      "Almuerzo de trabajo con el equipo de diseño en el centro de la ciudad"};
        const char* categories[] = {"food", "transport", "transfer", "other", "Food", "ÉLITE"};
        std::vector<Transaction> list;
        for (int i = 0; i < 1500; ++i) {
            const DateOnly date = DateOnly(2023, 1, 1).addMonths(pick(28));
            const DateOnly day(date.year(), date.month(), 1 + pick(DateOnly::daysInMonth(date.year(), date.month())));
            auto t = testing::tx("t" + std::to_string(i), TxType(pick(4)), 1 + pick(400), day, categories[pick(6)],
                                 descriptions[pick(11)]);
            t.createdAt = noonOf(day) + std::chrono::seconds(pick(3));
            list.push_back(t);
        }
        store(list);
    }

    std::vector<SearchTransactionsRequest> requests() {
        std::vector<SearchTransactionsRequest> out = {{}, {.sortByAmountDesc = true}};
        const char* queries[] = {"cafe", "CAFÉ", "an", "", "transfer", "zz", "é", "ñ", "a", "%", "_", "\\",
                                 "100%", "_listo_", "\\ruta\\ça", "\"wifi\"", "or cable*", "elite", "hotel",
                                 "de trabajo con el equipo de diseño", "'", "pan OR taxi", "ciudad)", "caø"};
        for (int i = 0; i < 120; ++i) {
            SearchTransactionsRequest r;
            if (pick(3) == 0) r.dateFrom = DateOnly(2023, 1 + pick(12), 1 + pick(31));
            if (pick(3) == 0) r.dateTo = DateOnly(2024, 1 + pick(12), 1 + pick(31));
            if (pick(2) == 0) r.monthsBack = pick(30);
            if (pick(2) == 0) r.limit = pick(400);
            if (pick(4) != 0) r.query = queries[pick(static_cast<int>(std::size(queries)))];
            r.sortByAmountDesc = pick(2) == 0;
            if (pick(3) == 0) r.type = TxType(pick(5));
            out.push_back(r);
        }
        return out;
    }

    // In batches smaller than the table, so that the upkeep takes several steps.
    void foldPendingRowsInBackground() {
        catchUpSearchIndexInBackground(container->ledgerWorkerProvider(), container->appDatabaseProvider(), 100);
        // Each batch queues the next behind the jobs queued meanwhile.
        const auto pending = [&] {
            return job([&] { return TransactionSearchIndex(container->appDatabaseProvider()).pendingCount(); });
        };
        std::size_t left = pending();
        for (int waited = 0; left > 0 && waited < 100; ++waited) left = pending();
        ASSERT_EQ(left, 0u);
    }

    void expectReportsMatchTheFullList() {
        const auto all = allTransactions();
        auto& repository = container->transactionRepositoryProvider();
        const Clock& clock = container->clockProvider();
        for (DateOnly month(2022, 12, 1); month.isBefore({2025, 6, 1}); month = month.addMonths(1)) {
            job([&] {
                EXPECT_EQ(GetMonthlySummaryUseCase(repository, clock).call(month).value(),
                          computeMonthlySummary(all, month))
                    << month.format();
                EXPECT_EQ(GetTransactionsDetailUseCase(repository, clock).call(month).value(),
                          referenceDetail(all, month))
                    << month.format();
                for (const std::string category : {"food", "transfer", "Food"})
                    EXPECT_EQ(GetCategorySpendUseCase(repository, clock).call(category, month).value().amount,
                              referenceSpend(all, category, month))
                        << month.format() << " " << category;
            });
        }
        auto trend = monthlyExpenseTrendQuery(container->appDatabaseProvider(), repository, clock);
        for (DateOnly today(2023, 2, 10); today.isBefore({2025, 6, 1}); today = today.addMonths(5)) {
            setToday(today);
            EXPECT_EQ(job([&] { return trend.update(everyTableUnknown()); }), trendOf(all, today)) << today.format();
        }
        setToday({2025, 3, 31});
        for (const auto& request : requests()) {
            const auto found = job([&] { return SearchTransactionsUseCase(repository, clock).call(request).value(); });
            EXPECT_EQ(found, referenceSearch(all, request, clock.today()))
                << "from " << (request.dateFrom ? request.dateFrom->format() : "-") << " to "
                << (request.dateTo ? request.dateTo->format() : "-") << " back " << request.monthsBack.value_or(-1)
                << " limit " << request.limit.value_or(-1) << " query " << request.query.value_or("-")
                << " byAmount " << request.sortByAmountDesc;
        }
    }
};

// The index alone, without the search's direct look at the newest rows: for
// texts shorter than a trigram too, and those at a text's very end.
void expectIndexFindsEveryRowHolding(AppContainer& c, const std::filesystem::path& file) {
    std::vector<std::pair<std::int64_t, std::string>> folded;
    for (const auto& row : testing::RawSqlite(file).rows("SELECT rowid || '|' || description || '|' || category "
                                                         "FROM transactions ORDER BY rowid")) {
        const auto bar = row.find('|');
        folded.emplace_back(std::stoll(row.substr(0, bar)), foldForSearch(row.substr(bar + 1)));
    }
    for (const std::string needle : {"a", "n", "u", "an", "du", "xx", "é", "ca", "cafe", "%", "\\", " g"}) {
        std::vector<std::int64_t> expected;
        for (const auto& [rowid, texts] : folded) {
            const auto bar = texts.find('|');
            if (texts.substr(0, bar).find(foldForSearch(needle)) != std::string::npos ||
                texts.substr(bar + 1).find(foldForSearch(needle)) != std::string::npos)
                expected.push_back(rowid);
        }
        const auto found = c.ledgerWorkerProvider().run([&] {
            TransactionSearchIndex index(c.appDatabaseProvider());
            EXPECT_TRUE(index.pendingRows().empty());
            return index.rowsContaining(foldForSearch(needle));
        });
        EXPECT_EQ(found, expected) << needle;
    }
}

// Storing 1,500 rows leaves some of them pending in the text index; the
// background upkeep folds them in, so both states are compared.
TEST_F(IndexedReadsTest, MonthsAndSearchesMatchFilteringTheWholeList) {
    expectReportsMatchTheFullList();
    foldPendingRowsInBackground();
    expectReportsMatchTheFullList();
    expectIndexFindsEveryRowHolding(*container, file());
}

// An index an earlier version built, whose texts lack the end marker, cannot
// find a short text at a text's end: at open it starts again empty, every row
// pending, which searches test directly until the upkeep has folded them.
TEST_F(IndexedReadsTest, AnIndexWithoutTheEndMarkerIsBuiltAfresh) {
    foldPendingRowsInBackground();
    testing::RawSqlite(file()).exec(
        "UPDATE transactions_search_text SET description = rtrim(description, char(1)), "
        "category = rtrim(category, char(1));"
        "INSERT INTO transactions_search (transactions_search) VALUES ('rebuild');");
    reopen();
    job([] {});  // opens the file
    const auto pendingRows = [&] { return testing::RawSqlite(file()).scalar("SELECT count(*) FROM transactions_search_pending"); };
    EXPECT_EQ(pendingRows(), "1500");
    store({testing::tx("one-more", TxType::expense, 5, {2025, 3, 1})});
    EXPECT_EQ(pendingRows(), std::to_string(1501 - TransactionSearchIndex::kPendingBeforeCatchUp))
        << "a write folds one batch, not the whole table";
    expectReportsMatchTheFullList();
    foldPendingRowsInBackground();
    expectIndexFindsEveryRowHolding(*container, file());
}

// Another program (the sqlite3 shell, an older version, a restore) writes
// rows, knowing nothing of the text index; some remove parts of it. Searches
// stay exact at once, and after the next start.
TEST_F(IndexedReadsTest, SearchesStayExactAfterAnotherProgramWrites) {
    const char* removals[] = {
        "",
        "DROP TRIGGER transactions_search_on_update; DROP TRIGGER transactions_search_on_insert;",
        "DROP TABLE transactions_search; DROP TABLE transactions_search_text; DROP TABLE transactions_search_pending;"
        "DROP TRIGGER transactions_search_on_insert; DROP TRIGGER transactions_search_on_update;"
        "DROP TRIGGER transactions_search_on_delete;",
    };
    int round = 0;
    for (const std::string removal : removals) {
        SCOPED_TRACE(removal);
        const std::string n = std::to_string(++round);
        testing::RawSqlite raw(file());
        raw.exec(removal);
        raw.exec("UPDATE transactions SET description = 'Hotel CAFÉ " + n + "' WHERE rowid % 7 = " + n + ";"
                 "UPDATE transactions SET category = 'cafeteria' WHERE rowid % 11 = " + n + ";"
                 "DELETE FROM transactions WHERE rowid % 13 = " + n + ";"
                 "INSERT OR REPLACE INTO transactions SELECT * FROM transactions WHERE rowid % 17 = " + n + ";"
                 // "Caø" and a stray continuation byte: not UTF-8, which the index cannot hold exactly.
                 "UPDATE transactions SET description = CAST(X'4361C3B8A9' AS TEXT) WHERE rowid % 19 = " + n + ";");
        if (removal.empty()) expectReportsMatchTheFullList();
        reopen();
        expectReportsMatchTheFullList();
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('transactions_search', "
                             "'transactions_search_text', 'transactions_search_pending', 'transactions_search_on_insert', "
                             "'transactions_search_on_update', 'transactions_search_on_delete')"),
                  "6");
    }
}

// A date stored in another form ("2024-3-7" is 7 March 2024 too) orders
// differently as text: the reads must fall back to the whole list.
TEST_F(IndexedReadsTest, IrregularDatesFallBackToTheWholeList) {
    testing::RawSqlite(file()).exec(
        "UPDATE transactions SET date = '2024-3-7' WHERE id = 't1';"
        "UPDATE transactions SET date = '2024-03-7' WHERE id = 't2';");
    expectReportsMatchTheFullList();
}

// The dashboard's month, trend and budget keep their months' figures and, after
// a commit, read only the rows it wrote. After every kind of write they must
// equal the reports computed from the whole list.
TEST_F(IndexedReadsTest, TheDashboardFiguresFollowEveryKindOfWriteExactly) {
    job([&] { container->configRepositoryProvider().set(std::string(kMonthlyBudgetKey), "900000"); });
    Deliveries summary(container->monthlySummaryProvider());
    Deliveries trend(container->monthlyExpenseTrendProvider());
    Deliveries budget(container->budgetStatusProvider());
    std::size_t delivered = 0;
    const auto expectExact = [&](const std::string& step) {
        ++delivered;
        const auto all = allTransactions();
        const DateOnly today = container->clockProvider().today();
        EXPECT_EQ(trend.awaitValue(delivered), trendOf(all, today)) << step;
        EXPECT_EQ(summary.awaitValue(delivered), computeMonthlySummary(all, today)) << step;
        EXPECT_EQ(budget.awaitValue(delivered).spent, computeMonthlySummary(all, today).expense) << step;
    };
    const auto stored = [&](const std::string& id) {
        return job([&] { return container->transactionRepositoryProvider().findById(id).value(); });
    };
    const auto raw = [&](const std::string& sql) {
        testing::RawSqlite(file()).exec(sql);
        container->ledgerWorkerProvider().checkExternalChanges();
    };
    expectExact("first look");

    auto lunch = testing::tx("new", TxType::expense, 1234, {2025, 3, 9}, "ÉLITE");
    lunch.createdAt = noonOf({2025, 3, 9}) + std::chrono::seconds(1);
    store({lunch});
    expectExact("a new expense in this month, among others of its day");

    auto changed = stored("t5");
    changed.amount = Money(99999);
    changed.category = "newcategory";
    changed.type = TxType::creditCharge;
    changed.date = {2025, 2, 14};
    store({changed});
    expectExact("a row changed in every figure and moved into the months");

    changed.date = {2021, 6, 1};
    auto movedIn = stored("t6");
    movedIn.date = {2025, 3, 31};
    store({changed, movedIn});
    expectExact("one row out of the months and one into them in one commit");

    job([&] {
        container->transactionRepositoryProvider().remove("new");
        container->transactionRepositoryProvider().remove("t7");
    });
    expectExact("rows removed");

    raw("UPDATE transactions SET amount = amount + 1 WHERE rowid % 5 = 0; DELETE FROM transactions WHERE rowid % 9 = 0;");
    expectExact("another program's writes");

    raw("UPDATE transactions SET date = '2025-3-7' WHERE id = 't10'");
    expectExact("a date in another form");
    store({testing::tx("while-irregular", TxType::income, 500, {2025, 3, 1}, "salary")});
    expectExact("a write while a date is in another form");
    auto regular = stored("t10");
    store({regular});  // stored again in the regular form
    expectExact("the date regular again");

    setToday({2025, 4, 2});
    container->monthlySummaryProvider().invalidate();
    container->monthlyExpenseTrendProvider().invalidate();
    container->budgetStatusProvider().invalidate();
    expectExact("a new month");
    store({testing::tx("april", TxType::expense, 700, {2025, 4, 2})});
    expectExact("the new month's first expense");
}

// A row that cannot be read fails every read, as reading the whole list does.
TEST_F(IndexedReadsTest, AnUnreadableRowFailsTheReadsAsTheFullListDoes) {
    testing::RawSqlite(file()).exec("UPDATE transactions SET type = 'gift' WHERE id = 't1'");
    EXPECT_THROW(allTransactions(), StoredDataError);
    EXPECT_THROW(job([&] {
                     return GetMonthlySummaryUseCase(container->transactionRepositoryProvider(),
                                                     container->clockProvider())
                         .call(DateOnly(1999, 1, 1));
                 }),
                 StoredDataError);
}

}  // namespace
}  // namespace lumarest
