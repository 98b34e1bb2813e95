// The reports read months and windows through the date index instead of the
// whole table. These tests hold them to the plain algorithm, run here on the
// repository's full list: filter every row in memory, sort stably, cut.

#include <gtest/gtest.h>

#include <random>

#include "application/reports/report_queries.h"
#include "core/reports/report_fixture.h"
#include "data/database/database_error.h"
#include "domain/usecases/reports/get_category_spend_use_case.h"
#include "domain/usecases/reports/get_monthly_summary_use_case.h"
#include "domain/usecases/reports/get_transactions_detail_use_case.h"
#include "domain/usecases/reports/monthly_summary.h"
#include "domain/usecases/reports/search_text.h"
#include "domain/usecases/reports/search_transactions_use_case.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::noonOf;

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
        const char* descriptions[] = {"Café", "CAFÉ grande", "Pan", "Taxi", "Librería", "Ñandú", "Cine"};
        const char* categories[] = {"food", "transport", "transfer", "other", "Food"};
        std::vector<Transaction> list;
        for (int i = 0; i < 1500; ++i) {
            const DateOnly date = DateOnly(2023, 1, 1).addMonths(pick(28));
            const DateOnly day(date.year(), date.month(), 1 + pick(DateOnly::daysInMonth(date.year(), date.month())));
            auto t = testing::tx("t" + std::to_string(i), TxType(pick(4)), 1 + pick(400), day, categories[pick(5)],
                                 descriptions[pick(7)]);
            t.createdAt = noonOf(day) + std::chrono::seconds(pick(3));
            list.push_back(t);
        }
        store(list);
    }

    std::vector<SearchTransactionsRequest> requests() {
        std::vector<SearchTransactionsRequest> out = {{}, {.sortByAmountDesc = true}};
        const char* queries[] = {"cafe", "CAFÉ", "an", "", "transfer", "zz"};
        for (int i = 0; i < 60; ++i) {
            SearchTransactionsRequest r;
            if (pick(3) == 0) r.dateFrom = DateOnly(2023, 1 + pick(12), 1 + pick(31));
            if (pick(3) == 0) r.dateTo = DateOnly(2024, 1 + pick(12), 1 + pick(31));
            if (pick(2) == 0) r.monthsBack = pick(30);
            if (pick(2) == 0) r.limit = pick(400);
            if (pick(2) == 0) r.query = queries[pick(6)];
            r.sortByAmountDesc = pick(2) == 0;
            if (pick(3) == 0) r.type = TxType(pick(5));
            out.push_back(r);
        }
        return out;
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
        for (DateOnly today(2023, 2, 10); today.isBefore({2025, 6, 1}); today = today.addMonths(5)) {
            std::vector<MonthlySummary> expected;
            for (int back = 5; back >= 0; --back) expected.push_back(computeMonthlySummary(all, today.addMonths(-back)));
            setToday(today);
            EXPECT_EQ(job([&] { return monthlyExpenseTrendQuery(repository, clock).load(); }), expected)
                << today.format();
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

TEST_F(IndexedReadsTest, MonthsAndSearchesMatchFilteringTheWholeList) { expectReportsMatchTheFullList(); }

// A date stored in another form ("2024-3-7" is 7 March 2024 too) orders
// differently as text: the reads must fall back to the whole list.
TEST_F(IndexedReadsTest, IrregularDatesFallBackToTheWholeList) {
    testing::RawSqlite(file()).exec(
        "UPDATE transactions SET date = '2024-3-7' WHERE id = 't1';"
        "UPDATE transactions SET date = '2024-03-7' WHERE id = 't2';");
    expectReportsMatchTheFullList();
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
