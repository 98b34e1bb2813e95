// One operation, one transaction: a refused or failing operation leaves nothing.

#include <sqlite3.h>

#include "data/database/database_error.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Each rollback test lets a first write succeed and then has a later step refuse or throw, so the
// state read afterwards shows whether that first write was undone. The first two tests take
// ledgerState() before the attempt and compare it after reopen(), on the ledger as opened anew.
// The third puts an operation inside a job to show where the rollback stops. The last goes past
// the use cases and looks at the file through a sqlite3 connection of its own, with the container
// released first.
class LedgerOperationTest : public LedgerTest {
protected:
    // Adds an account, then a category: two use cases that belong together.
    Result<> accountWithCategory(const std::string& key) {
        return op([&]() -> Result<> {
            const auto added = c().addAccountUseCaseProvider().call({.name = "Caja"}, newId);
            if (!added.isSuccess()) return added;
            // A repeated key is refused at this point, when the account has already been added. A
            // second account named "Caja" has to be accepted, or the operation would end before it
            // reaches the case under test.
            return c().addCategoryUseCaseProvider().call({.key = key, .label = "Caja"}, newId);
        });
    }
};

TEST_F(LedgerOperationTest, RefusalAfterAWriteRollsTheWholeOperationBack) {
    ASSERT_TRUE(accountWithCategory("cash").isSuccess());
    const auto before = ledgerState();
    EXPECT_EQ(outcome(accountWithCategory("cash")), DomainFailure::duplicateKey("cash").toString());
    reopen();
    EXPECT_EQ(ledgerState(), before) << "the second account must not stay without its category";
}

TEST_F(LedgerOperationTest, ErrorAfterAWriteRollsBackAndReachesTheCaller) {
    seedAccount("A", 1000);
    const auto before = ledgerState();
    EXPECT_THROW(op([&]() -> Result<> {
                     const auto added = c().addTransactionUseCaseProvider().call(
                         {.type = TxType::income, .amount = Money(100), .date = kToday, .account = "A"}, newId);
                     // Throwing only after a successful add ties the test to a real write: if the
                     // add were refused, the lambda would return normally and EXPECT_THROW would
                     // fail.
                     if (added.isSuccess()) throw std::runtime_error("disk full");
                     return added;
                 }),
                 std::runtime_error);
    reopen();
    EXPECT_EQ(ledgerState(), before);
}

TEST_F(LedgerOperationTest, NestedInsideAJobOnlyTheOperationIsRolledBack) {
    seedAccount("A", 1000);
    const auto refused = job([&] {
        // This write belongs to the job and not to the operation below. The copy gets its own id
        // and name so that it stands beside account A.
        c().accountRepositoryProvider().add(copyWith(account("A"), [](Account& a) { a.id = "kept"; a.name = "B"; }));
        // The code already runs inside a job here, so the operation is started directly on the
        // worker instead of through op.
        return runLedgerOperation(c().ledgerWorkerProvider(), [&]() -> Result<> {
            const auto added = c().addAccountUseCaseProvider().call({.name = "Caja"}, newId);
            if (!added.isSuccess()) return added;
            // The empty key is refused after "Caja" was added, which leaves the inner operation
            // one write to undo.
            return c().addCategoryUseCaseProvider().call({.key = "", .label = "x"}, newId);
        });
    });
    EXPECT_EQ(outcome(refused), DomainFailure::requiredField("key").toString());
    const auto accounts = job([&] { return c().accountRepositoryProvider().getAll(); });
    ASSERT_EQ(accounts.size(), 2u) << "the enclosing job's own write stays; the refused operation's does not";
    EXPECT_EQ(accounts[1].id, "kept");
}

// Deleting a transfer finds its legs through an index on transfer_id, which
// every opened file gets, whatever version wrote it.
TEST_F(LedgerOperationTest, TransferLegsAreFoundThroughAnIndex) {
    // Returns the detail text of the query plan, column 3 of each row, and as a side effect drops
    // the index. Every call therefore leaves a file that has to get its index back at the next
    // opening.
    const auto plan = [&] {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        std::string detail;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "EXPLAIN QUERY PLAN SELECT * FROM \"transactions\" WHERE \"transfer_id\" = 'x'", -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) detail += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        // The statement must be finalized before sqlite3_close, which refuses to close a
        // connection that still has one.
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "DROP INDEX IF EXISTS \"transactions_by_transfer_id\"", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return detail;
    };
    seedAccount("A", 1000);  // opens and migrates the file
    container.reset();
    EXPECT_NE(plan().find("transactions_by_transfer_id"), std::string::npos);
    // A current-version file without the index (just dropped) gets it back on opening.
    reopen();
    // A write after reopen() makes sure the file has really been opened before the plan is read a
    // second time.
    seedAccount("B", 1000);
    container.reset();
    EXPECT_NE(plan().find("transactions_by_transfer_id"), std::string::npos);
    reopen();
}

}  // namespace
}  // namespace lumarest::testing
