// The transactions list as a screen keeps it, on the ledger worker: the
// first page, each commit's change and the next page on request; a read that
// fails reaches the screen as an error, and the next commit's read recovers.

#include <gtest/gtest.h>

#include "application/ledger/live_transaction_list.h"
#include "data/database/app_database.h"
#include "support/delivery_log.h"
#include "support/ledger_fixture.h"

namespace lumarest {
namespace {

using Change = TransactionListChange;

// Commits made through the ledger worker reach a LiveTransactionList, and a DeliveryLog collects
// what the list sends to its sink. The tests wait for deliveries by number, so the order of
// commits after the list is created decides which number to await. A delivery holds either a
// Change, with removed positions and inserted pairs of position and transaction, or an
// exception_ptr. Rows are built with createdAt in its stored form, so one read back compares equal
// to one built again from the same arguments.
Transaction expense(std::string id, int day) {
    Transaction t;
    t.id = std::move(id);
    t.type = TxType::expense;
    t.amount = Money(250);
    t.description = t.id;
    t.category = "food";
    t.date = DateOnly(2025, 3, day);
    t.createdAt = testing::fixedNowAsStored();
    t.account = "Banco";
    return t;
}

// std::get throws when the delivery holds an error, so a failed read cannot pass for a page with
// no rows.
std::vector<std::string> insertedIds(const LiveValue<Change>& value) {
    std::vector<std::string> ids;
    for (const auto& [at, t] : std::get<Change>(value).inserted) ids.push_back(t.id);
    return ids;
}

class LiveTransactionListTest : public testing::LedgerTest {
protected:
    LedgerWorker& worker() { return c().ledgerWorkerProvider(); }
    // Each call is a job of its own, and an open list answers its commit with one delivery.
    void add(const Transaction& t) {
        job([&] { c().transactionRepositoryProvider().add(t); });
    }
};

TEST_F(LiveTransactionListTest, DeliversTheFirstPageThenEachCommitAndPagesOnRequest) {
    for (int day = 1; day <= 3; ++day) add(expense("e" + std::to_string(day), day));
    testing::DeliveryLog<Change> seen;
    LiveTransactionList list(worker(), {}, 2, seen.sink());

    const auto first = seen.await(1);
    // Later dates come first: of days 1 to 3, a page of two holds e3 and e2. Since e1 is left
    // over, atEnd is still false.
    EXPECT_EQ(insertedIds(first), (std::vector<std::string>{"e3", "e2"}));
    EXPECT_FALSE(std::get<Change>(first).atEnd);

    // The next page comes back as the result of fetchMore, run on the worker, and not through the
    // sink. That is why the commit of e4 below is delivery 2 and not 3.
    const Change next = worker().submitSequence([&] { return list.fetchMore(); }).get();
    ASSERT_EQ(next.inserted.size(), 1u);
    // Positions count from the start of the whole list, so the first row after a page of two is at
    // 2.
    EXPECT_EQ(next.inserted[0], (std::pair<int, Transaction>{2, expense("e1", 1)}));
    EXPECT_TRUE(next.atEnd);

    add(expense("e4", 4));
    EXPECT_EQ(insertedIds(seen.await(2)), std::vector<std::string>{"e4"});
}

TEST_F(LiveTransactionListTest, AFailedReadIsDeliveredAndTheNextCommitReadsTheListAgain) {
    add(expense("e1", 1));
    testing::DeliveryLog<Change> seen;
    LiveTransactionList list(worker(), {.account = "Banco"}, 10, seen.sink());
    seen.await(1);

    // The update itself goes through; the error arises when the list reads the row back and meets
    // a type it cannot turn into a transaction.
    job([&] { c().appDatabaseProvider().execute("UPDATE transactions SET type = 'bogus' WHERE id = 'e1'"); });
    EXPECT_TRUE(std::holds_alternative<std::exception_ptr>(seen.await(2)));

    job([&] {
        c().appDatabaseProvider().execute(
            "UPDATE transactions SET type = 'expense', description = 'arreglado' WHERE id = 'e1'");
    });
    const auto recovered = seen.await(3);
    ASSERT_TRUE(std::holds_alternative<Change>(recovered));
    // The list still holds e1 from delivery 1. The repaired row has another description, so the
    // change takes out position 0 and inserts the new version.
    EXPECT_EQ(std::get<Change>(recovered).removed, std::vector<int>{0});
    ASSERT_EQ(insertedIds(recovered), std::vector<std::string>{"e1"});
    EXPECT_EQ(std::get<Change>(recovered).inserted[0].second.description, "arreglado");
}

}  // namespace
}  // namespace lumarest
