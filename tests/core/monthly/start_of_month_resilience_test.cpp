/*
 * Runs the whole start-up job on a database in which one charge, card or posting cannot be
 * handled, and checks that the rest is still done. Each test stores its data, spoils one part of
 * it, runs the job and reads the stage reports, balances and postings. Most damage is done through
 * a separate raw SQLite connection, since the typed models cannot hold such values. The charge
 * tests then reopen the database and start twice more, relying on the month flag to keep anything
 * from being posted again.
 */
#include <gtest/gtest.h>

#include <map>

#include "application/services/monthly_init_scheduler.h"
#include "application/startup/startup_job.h"
#include "core/reports/report_fixture.h"
#include "data/database/app_database.h"
#include "data/database/database_error.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::noonOf;

// Starts in June 2024 and repeats monthly, so it is due on the fixture's day in March 2025. The
// account is looked up by this name when the charge is posted.
RecurringCharge monthly(const std::string& id, std::int64_t cents, const std::string& account = "Ahorros") {
    return RecurringCharge{id, RecurringType::fixed, "Cargo " + id, true, "utilities", Money(cents), {2024, 6, 1},
                           noonOf({2024, 1, 1}), std::nullopt, account, std::nullopt, std::nullopt, std::nullopt,
                           RecurringFrequency::monthly};
}

// One instalment of six remains, so a single posting would finish the plan and move it to the
// history. It is charged to the card, not to the account.
RecurringCharge lastInstalment(const std::string& id) {
    return RecurringCharge{id, RecurringType::installment, "Plan " + id, true, "shopping", Money(2000), {2025, 1, 1},
                           noonOf({2024, 1, 1}), "Visa", std::nullopt, Money(12000), 6, 1,
                           RecurringFrequency::monthly};
}

Card newCard(const std::string& id, const std::string& name) {
    return Card{id, name, Money(500000), "#ef4444", Money(0), Money(0), 15, 5, noonOf({2024, 1, 1}), std::nullopt};
}

// Start-up must reach the shell whatever one stored charge or card holds: a
// charge or card that cannot be handled is skipped, named, and left whole.
class StartOfMonthResilienceTest : public testing::ReportTest {
protected:
    void SetUp() override {
        setToday({2025, 3, 20});
        store(Account{"acc-ahorros", "Ahorros", Money(10000), "#3b82f6", OwnerType::own, noonOf({2024, 1, 1})});
        store(newCard("card-visa", "Visa"));
    }

    StageReport stage(const std::vector<StageReport>& reports, const std::string& name) {
        for (const auto& r : reports)
            if (r.stage == name) return r;
        // A missing stage is recorded as a failure and an empty report returned, so the test goes
        // on to its other checks.
        ADD_FAILURE() << "no stage " << name;
        return {};
    }
    std::optional<std::string> flag() {
        return job([&] { return container->monthFlagsRepositoryProvider().read(); });
    }
    // Takes an id or a name. Tests pass the id, because a name may belong to two accounts. The
    // account must exist, as the result is dereferenced unchecked.
    std::int64_t balanceOf(const std::string& id) {
        return job([&] { return container->accountRepositoryProvider().findByIdOrName(id)->balance.cents(); });
    }
    std::map<std::string, int> postingsPerCharge() {
        std::map<std::string, int> postings;
        // A transaction that comes from no charge is counted under the empty key, so comparing
        // whole maps also catches stray transactions.
        for (const auto& t : allTransactions()) ++postings[t.recurringId.value_or("")];
        return postings;
    }
    std::size_t categoryCount() {
        return job([&] { return container->categoryRepositoryProvider().getAll().size(); });
    }
    bool planIsActive(const std::string& id) {
        return job([&] { return container->recurringChargeRepositoryProvider().findById(id).has_value(); });
    }

    // Start-up twice more: each run completes and posts nothing again.
    void expectLaterStartsPostNothing(const std::map<std::string, int>& postings) {
        for (int i = 0; i < 2; ++i) {
            // Reopening first means that the checks see what was committed to the file, not what
            // the earlier run still held in memory.
            reopen();
            const auto reports = startupJob(*container).run();
            EXPECT_EQ(stage(reports, "monthly_init").summary, "ya se ejecutó este mes");
            EXPECT_EQ(postingsPerCharge(), postings);
            EXPECT_EQ(categoryCount(), 14u);
        }
    }
};

// The charge stores an account name, and two accounts now share it. Neither may be debited by
// guess, so both balances stay whole while gym takes 10.00 from Banco's 50.00.
TEST_F(StartOfMonthResilienceTest, AChargeNamingTwoAccountsIsSkippedAndNamed) {
    store(Account{"acc-ahorros-2", "Ahorros", Money(5000), "#3b82f6", OwnerType::own, noonOf({2024, 1, 2})});
    store(Account{"acc-banco", "Banco", Money(5000), "#3b82f6", OwnerType::own, noonOf({2024, 1, 2})});
    store(monthly("netflix", 1500, "Ahorros"));
    store(monthly("gym", 1000, "Banco"));

    const auto reports = startupJob(*container).run();
    const auto init = stage(reports, "monthly_init");
    EXPECT_EQ(init.skipped, (std::vector<std::string>{
                                "Cargo netflix: Hay varias cuentas llamadas \"Ahorros\": cambia el nombre de una de ellas"}));
    EXPECT_EQ(init.summary,
              "1 cargo aplicado; 1 omitido:\n  - Cargo netflix: Hay varias cuentas llamadas \"Ahorros\": cambia el "
              "nombre de una de ellas");
    // The month counts as done despite the skipped charge, so netflix is not posted by the later
    // starts either.
    EXPECT_EQ(flag(), "2025-03");
    EXPECT_EQ(balanceOf("acc-ahorros"), 10000);
    EXPECT_EQ(balanceOf("acc-ahorros-2"), 5000);
    EXPECT_EQ(balanceOf("acc-banco"), 4000);
    EXPECT_EQ(categoryCount(), 14u);
    expectLaterStartsPostNothing({{"gym", 1}});
}

TEST_F(StartOfMonthResilienceTest, AChargeWhoseRowCannotBeReadIsSkippedAndNamed) {
    store(monthly("rent", 3000));
    store(monthly("weekly", 1000));
    store(monthly("gym", 1000));
    // The frequency is an enum in the model, so an unknown value can only be written with raw SQL.
    testing::RawSqlite(file()).exec("UPDATE recurring_charges SET frequency = 'weekly' WHERE id = 'weekly'");

    const auto init = stage(startupJob(*container).run(), "monthly_init");
    // An assertion, not an expectation, because the next line indexes the first element.
    ASSERT_EQ(init.skipped.size(), 1u);
    EXPECT_EQ(init.skipped[0].rfind("Cargo weekly: Dato dañado en recurring_charges.frequency", 0), 0u)
        << init.skipped[0];
    // 100.00 less rent's 30.00 and gym's 10.00: the damaged row stops neither of the other two.
    EXPECT_EQ(balanceOf("acc-ahorros"), 6000);
    expectLaterStartsPostNothing({{"gym", 1}, {"rent", 1}});
}

// The second of three postings fails inside the database (a trigger): the
// posting is undone whole (no transaction, no archived plan), the others stay.
TEST_F(StartOfMonthResilienceTest, AnErrorInsideOnePostingUndoesOnlyThatPosting) {
    store(monthly("rent", 3000));
    store(lastInstalment("tv"));  // its posting would archive it
    store(monthly("gym", 1000));
    // In SQLite, ABORT undoes the failing statement but leaves the surrounding transaction open.
    // Undoing the rest of the posting is therefore up to the application, and that is what the
    // checks below look at.
    testing::RawSqlite(file()).exec(
        "CREATE TRIGGER refuse_tv BEFORE INSERT ON transactions WHEN NEW.recurring_id = 'tv' "
        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");

    const auto init = stage(startupJob(*container).run(), "monthly_init");
    ASSERT_EQ(init.skipped.size(), 1u);
    EXPECT_NE(init.skipped[0].find("Plan tv: "), std::string::npos) << init.skipped[0];
    // Both sides of the archiving are checked: the plan is still among the active charges and has
    // not reached the history.
    EXPECT_TRUE(planIsActive("tv"));
    EXPECT_FALSE(job([&] { return container->installmentHistoryRepositoryProvider().findById("tv").has_value(); }));
    EXPECT_EQ(balanceOf("acc-ahorros"), 6000);

    // With the trigger gone nothing in the database would refuse tv any more, so its absence after
    // the later starts is due to the month flag.
    testing::RawSqlite(file()).exec("DROP TRIGGER refuse_tv");
    expectLaterStartsPostNothing({{"gym", 1}, {"rent", 1}});
}

// When the database itself fails (the disk is full) the stage ends, but the
// flag and the postings before it are committed: the next start goes on to
// the shell and posts nothing twice.
TEST_F(StartOfMonthResilienceTest, ADatabaseFailureEndsTheRunButNeverBlocksTheNextStart) {
    store(monthly("rent", 3000));
    // The long text is stored before the size is capped. Posting the charge needs room for it a
    // second time, and that is where the space runs out.
    store(copyWith(monthly("big", 1000), [](RecurringCharge& c) { c.description = std::string(200000, 'x'); }));
    store(monthly("gym", 1000));
    job([&] {
        auto& db = container->appDatabaseProvider();
        // The cap is four pages above the current size, 16 KiB at SQLite's default page size:
        // enough for rent's posting, far too little for 200000 characters. The setting belongs to
        // the connection and is not saved in the file, so it has to be made on the application's
        // own connection and is gone after a reopen.
        db.execute("PRAGMA max_page_count = " + std::to_string(std::stoi(testing::RawSqlite(file()).scalar("PRAGMA page_count")) + 4));
    });

    // Unlike a charge that is skipped, this failure leaves the job as an exception, so there are
    // no reports to read and the checks go straight to the stored data.
    EXPECT_THROW(startupJob(*container).run(), DatabaseError);
    EXPECT_EQ(flag(), "2025-03");
    // Gym comes after the failing charge and is not reached. The flag is already written, so the
    // later starts do not make up for it this month.
    EXPECT_EQ(postingsPerCharge(), (std::map<std::string, int>{{"rent", 1}}));
    EXPECT_EQ(balanceOf("acc-ahorros"), 7000);

    expectLaterStartsPostNothing({{"rent", 1}});
}

TEST_F(StartOfMonthResilienceTest, ACardThatCannotBeReadDoesNotStopTheOthers) {
    store(newCard("card-master", "Master"));
    // The charge is stored under the card's name and dated 1 March, before the reset on the 15th
    // that the refresh is expected to record.
    store(std::vector<Transaction>{[] {
        auto t = testing::tx("c1", TxType::creditCharge, 4500, {2025, 3, 1});
        t.card = "Master";
        return t;
    }()});
    // The word is no date, so reading this card fails, while Master beside it stays readable.
    testing::RawSqlite(file()).exec("UPDATE cards SET last_reset = 'ayer' WHERE id = 'card-visa'");

    const auto refresh = stage(startupJob(*container).run(), "card_billing_cycle");
    EXPECT_EQ(refresh.summary.rfind("1 tarjeta actualizada; 1 omitido:", 0), 0u) << refresh.summary;
    ASSERT_EQ(refresh.skipped.size(), 1u);
    EXPECT_EQ(refresh.skipped[0].rfind("Visa: Dato dañado en cards.last_reset", 0), 0u) << refresh.skipped[0];
    const auto master = job([&] { return *container->cardRepositoryProvider().findByIdOrName("Master"); });
    // The 45.00 charged to Master becomes its next payment, which shows that the refresh did its
    // full work on the readable card.
    EXPECT_EQ(master.nextPayment.cents(), 4500);
    EXPECT_EQ(master.lastReset, DateOnly(2025, 3, 15));
    EXPECT_EQ(categoryCount(), 14u);
}

}  // namespace
}  // namespace lumarest
