/*
 * Exercises the worker that runs ledger jobs on its own thread, each in a transaction, and that
 * delivers watched queries again after commits. The tests write through repositories inside a job,
 * then look at what was stored or at what a DeliveryLog received. Since jobs run in the order they
 * were queued, an empty job serves as a barrier: when it returns, the work queued before it is
 * done. The last test kills a child process to see whether a commit reached the file.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"
#include "support/delivery_log.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::RawSqlite;
using testing::fixedNow;

Account newAccount(std::string id, std::string name) {
    return Account{std::move(id), std::move(name), Money(0), "#3b82f6", OwnerType::own, fixedNow()};
}

template <class T>
using Deliveries = testing::DeliveryLog<T>;

// std::get throws when the delivery holds an error, so a failed read fails the test instead of
// passing for an empty list.
std::vector<std::string> names(const LiveValue<std::vector<Account>>& value) {
    std::vector<std::string> out;
    for (const auto& a : std::get<std::vector<Account>>(value)) out.push_back(a.name);
    return out;
}

class LedgerWorkerTest : public testing::LedgerTest {
protected:
    LedgerWorker& worker() { return container->ledgerWorkerProvider(); }
    AccountRepository& accounts() { return container->accountRepositoryProvider(); }
};

TEST_F(LedgerWorkerTest, JobsRunInOrderAndAFailedJobLeavesNothingWritten) {
    std::vector<int> order;
    std::vector<std::future<void>> done;
    // The jobs fill the vector from the worker thread without a lock. That works because they run
    // one at a time and the test reads it only after every future is ready.
    for (int i = 0; i < 20; ++i) done.push_back(worker().submit([&order, i] { order.push_back(i); }));
    for (auto& f : done) f.get();
    EXPECT_EQ(order.size(), 20u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    // The account is added before the throw, so the empty list read afterwards shows that the
    // job's transaction was rolled back and not merely that nothing was written.
    EXPECT_THROW(job([&] {
                     accounts().add(newAccount("a1", "Ahorros"));
                     throw std::runtime_error("falla a mitad");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(job([&] { return accounts().getAll(); }).empty());
}

// Upkeep in steps lets the jobs queued meanwhile run between its steps; a
// step that throws ends it, its writes undone.
TEST_F(LedgerWorkerTest, StepsRunBehindTheJobsQueuedMeanwhile) {
    std::vector<std::string> order;  // written on the worker thread only
    // These promises fix the interleaving: the first step holds the worker until the test has
    // queued its job, so that job is certain to be waiting when the step ends.
    std::promise<void> firstStepRunning, release, lastStepDone;
    int steps = 0;
    worker().submitInSteps([&] {
        order.push_back("step " + std::to_string(++steps));
        if (steps == 1) {
            firstStepRunning.set_value();
            release.get_future().wait();
        }
        // Returning true asks for another step and false ends the sequence: steps 1 and 2 return
        // true, step 3 returns false.
        if (steps < 3) return true;
        lastStepDone.set_value();
        return false;
    });
    firstStepRunning.get_future().wait();
    auto job = worker().submit([&] { order.push_back("job"); });
    release.set_value();
    lastStepDone.get_future().wait();
    job.get();
    // lastStepDone is set inside the third step, before it returns, so this empty job waits until
    // the worker is finished with that step.
    worker().run([] {});
    EXPECT_EQ(order, (std::vector<std::string>{"step 1", "job", "step 2", "step 3"}));

    int calls = 0;
    worker().submitInSteps([&]() -> bool {
        ++calls;
        accounts().add(newAccount("a1", "Banco"));
        throw std::runtime_error("disco lleno");
    });
    EXPECT_TRUE(worker().run([&] { return accounts().getAll(); }).empty());
    // One more pass through the queue: had the failed step been queued again, it would have run by
    // now and calls would be 2.
    worker().run([] {});
    EXPECT_EQ(calls, 1);
}

TEST_F(LedgerWorkerTest, NestedJobsAreSavepointsOfTheOuterTransaction) {
    EXPECT_THROW(job([&] {
                     accounts().add(newAccount("a1", "Exterior"));
                     // An inner job that fails rolls back only its own writes...
                     EXPECT_THROW(worker().run([&] {
                                      accounts().add(newAccount("a2", "Interior"));
                                      throw std::runtime_error("interior");
                                  }),
                                  std::runtime_error);
                     // The account a1 was written before the inner savepoint, so it is still
                     // visible here while a2 is gone.
                     EXPECT_EQ(accounts().getAll().size(), 1u);
                     // This inner job succeeds, yet its savepoint only merges into the outer
                     // transaction, so a3 also disappears when the outer job throws.
                     worker().run([&] { accounts().add(newAccount("a3", "Interior bien")); });
                     // ...and the outer failure rolls back everything.
                     throw std::runtime_error("exterior");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(job([&] { return accounts().getAll(); }).empty());
}

TEST_F(LedgerWorkerTest, LiveListsDeliverAtOnceAndAfterEachCommitButNotAfterARollback) {
    Deliveries<std::vector<Account>> seen;
    // The returned subscription has to be kept: once it is destroyed, deliveries stop.
    auto subscription = worker().watch(accounts().watchAll(), seen.sink());
    EXPECT_TRUE(names(seen.await(1)).empty());

    job([&] { accounts().add(newAccount("a1", "Ahorros")); });
    EXPECT_EQ(names(seen.await(2)), std::vector<std::string>{"Ahorros"});

    EXPECT_THROW(job([&] {
                     accounts().add(newAccount("a2", "Nunca"));
                     throw std::runtime_error("x");
                 }),
                 std::runtime_error);
    job([&] { container->configRepositoryProvider().set("theme_mode", "light"); });  // another table
    job([&] { accounts().add(newAccount("a3", "Nómina")); });
    // Deliveries are counted from the start. Had the rollback or the config write caused one, the
    // third would list only Ahorros and the two names would come later.
    EXPECT_EQ(names(seen.await(3)), (std::vector<std::string>{"Ahorros", "Nómina"}));
    job([] {});  // the worker is idle: nothing else is pending
    EXPECT_EQ(seen.count(), 3u);
}

TEST_F(LedgerWorkerTest, ManyCommitsInARowEndWithTheCompleteList) {
    Deliveries<std::vector<Account>> seen;
    auto subscription = worker().watch(accounts().watchAll(), seen.sink());
    seen.await(1);
    std::vector<std::future<void>> writes;
    for (int i = 0; i < 50; ++i)
        writes.push_back(worker().submit([this, i] { accounts().add(newAccount("a" + std::to_string(i), "N")); }));
    for (auto& w : writes) w.get();
    job([] {});
    // Waiting for as many deliveries as have already arrived returns the latest one at once.
    const auto last = seen.await(seen.count());
    EXPECT_EQ(std::get<0>(last).size(), 50u);
    // One initial delivery plus at most one for each of the 50 commits makes 51. Fewer are
    // allowed, as long as the last list is complete.
    EXPECT_LE(seen.count(), 51u);
}

TEST_F(LedgerWorkerTest, ALiveListDeliversAReadErrorAsItsErrorState) {
    job([&] { accounts().add(newAccount("a1", "Ahorros")); });
    // Plain SQL gets round the repository to store an owner type that it cannot read back, so the
    // query behind the live list throws.
    job([&] { container->appDatabaseProvider().execute("UPDATE accounts SET owner_type = 'mine'"); });
    Deliveries<std::vector<Account>> seen;
    auto subscription = worker().watch(accounts().watchAll(), seen.sink());
    const auto value = seen.await(1);
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(value));
    EXPECT_THROW(std::rethrow_exception(std::get<std::exception_ptr>(value)), std::runtime_error);
}

TEST_F(LedgerWorkerTest, ADroppedSubscriptionGetsNoMoreDeliveries) {
    Deliveries<std::vector<Account>> seen;
    {
        auto subscription = worker().watch(accounts().watchAll(), seen.sink());
        seen.await(1);
    }
    // The subscription has gone out of scope, so this commit must leave the count at the one
    // delivery awaited above.
    job([&] { accounts().add(newAccount("a1", "Ahorros")); });
    job([] {});
    EXPECT_EQ(seen.count(), 1u);
}

TEST_F(LedgerWorkerTest, WritesOfAnotherProcessAreSeenOnTheNextCheck) {
    Deliveries<std::vector<Account>> seen;
    auto subscription = worker().watch(accounts().watchAll(), seen.sink());
    seen.await(1);
    worker().checkExternalChanges();
    job([] {});
    EXPECT_EQ(seen.count(), 1u);  // nothing changed outside

    // This writes through a separate connection, so no job of the worker commits the row and only
    // the check below can bring it to the live list.
    RawSqlite(file())
        .exec("INSERT INTO accounts VALUES ('x1', 'Desde la terminal', 0, '#000000', 'own', 0)");
    worker().checkExternalChanges();
    EXPECT_EQ(names(seen.await(2)), std::vector<std::string>{"Desde la terminal"});
}

TEST_F(LedgerWorkerTest, ACommittedWriteSurvivesTheProcessBeingKilledRightAfter) {
    job([&] { accounts().add(newAccount("a0", "Antes")); });  // the file exists
    // The container is closed before the fork because an open SQLite connection must not be
    // carried into a child process, and a worker thread would not exist there. Parent and child
    // each open their own.
    container.reset();
    const pid_t child = fork();
    if (child == 0) {
        auto c = open();
        // run returns only after the job is committed, so the kill on the next line falls after
        // the commit.
        c->ledgerWorkerProvider().run([&] { c->accountRepositoryProvider().add(newAccount("a1", "Confirmada")); });
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that got as far as _exit would have ended normally and fail here, so the test can't
    // pass without the abrupt end it is about.
    ASSERT_TRUE(WIFSIGNALED(status));
    container = open();
    const auto all = job([&] { return accounts().getAll(); });
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].name, "Confirmada");
}

}  // namespace
}  // namespace lumarest
