/*
 * Exercises the ledger's repositories through the container on a real SQLite file, covering round
 * trips, list order, lookups, overwriting and damaged rows. Repository calls run inside job(),
 * which returns the callback's result or passes on its exception. Where a test must prove what is
 * in the file and not in memory, it reopens the container, or drops it and looks at the file with
 * a raw connection. The container is released before raw access, and each job after that needs
 * reopen() first.
 */
#include <gtest/gtest.h>

#include "data/database/database_error.h"
#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::RawSqlite;
using testing::fixedNow;

// The accounts differ only in id, name and balance. They share one creation time, so a test on
// list order can't be passed by sorting on createdAt.
Account newAccount(std::string id, std::string name, std::int64_t cents = 0) {
    return Account{std::move(id), std::move(name), Money(cents), "#3b82f6", OwnerType::own, fixedNow()};
}

// The description mixes accents, a symbol and a long dash to show that multi-byte UTF-8 survives
// storage. The account is set and the optional field before it stays empty, so both states are
// covered.
Transaction expense(std::string id, DateOnly date, Instant createdAt) {
    return Transaction{std::move(id), TxType::expense, Money(1250), "Café ☕ — niño", "food", date, createdAt,
                       std::nullopt, std::string("Ahorros")};
}

class RepositoriesTest : public testing::LedgerTest {
protected:
    // Asks the container on every call instead of keeping a reference, so the accessor remains
    // usable after reopen().
    TransactionRepository& transactions() { return container->transactionRepositoryProvider(); }
    AccountRepository& accounts() { return container->accountRepositoryProvider(); }
};

TEST_F(RepositoriesTest, EveryEntityRoundTripsAndTimeStampsKeepWholeSeconds) {
    const Card card{"c1", "Visa Oro", Money(500000), "#ef4444", Money(1200), Money(3400), 25, 10, fixedNow(),
                    DateOnly(2025, 2, 25)};
    const RecurringCharge plan{"r1", RecurringType::installment, "Televisor 📺", true, "shopping", Money(5000),
                               DateOnly(2025, 1, 10), fixedNow(), std::string("Visa Oro"), std::nullopt,
                               Money(30000), 6, 4, RecurringFrequency::monthly};
    const Debt debt{"d1", "Préstamo", "Ana María", "", Money(10000), DebtType::favor, DebtStatus::pending, "#22c55e",
                    fixedNow(), fixedNow()};
    const InstallmentHistory archived{"h1", "installment", "Sofá", Money(100), Money(600), 6, DateOnly(2025, 6, 1),
                                      DateOnly(2025, 1, 1), fixedNow(), std::nullopt, std::string("other")};
    const Transaction tx = expense("t1", DateOnly(2025, 3, 7), fixedNow());
    job([&] {
        transactions().add(tx);
        container->cardRepositoryProvider().add(card);
        container->recurringChargeRepositoryProvider().add(plan);
        container->debtRepositoryProvider().add(debt);
        container->installmentHistoryRepositoryProvider().add(archived);
    });
    // Reopening before the reads makes the values come from the file and not from objects kept in
    // memory.
    reopen();
    // 12:34:56.789 reads back as 12:34:56.000 of the same second, UTC.
    const auto second = std::chrono::floor<std::chrono::seconds>(fixedNow());
    // Returns a changed copy, with the member chosen by pointer. Calls can be nested, as for the
    // debt, which has two timestamps to cut to the second.
    auto atSecond = [&](auto entity, auto member) {
        entity.*member = second;
        return entity;
    };
    job([&] {
        EXPECT_EQ(transactions().findById("t1"), atSecond(tx, &Transaction::createdAt));
        EXPECT_EQ(container->cardRepositoryProvider().findByIdOrName("Visa Oro"), atSecond(card, &Card::createdAt));
        EXPECT_EQ(container->recurringChargeRepositoryProvider().findById("r1"),
                  atSecond(plan, &RecurringCharge::createdAt));
        const Debt storedDebt = atSecond(atSecond(debt, &Debt::createdAt), &Debt::updatedAt);
        EXPECT_EQ(container->debtRepositoryProvider().findById("d1"), storedDebt);
        EXPECT_EQ(container->installmentHistoryRepositoryProvider().findById("h1"),
                  atSecond(archived, &InstallmentHistory::archivedAt));
        // An unknown id gives an empty optional and not an exception.
        EXPECT_EQ(transactions().findById("missing"), std::nullopt);
    });
    EXPECT_EQ(formatInstantUtc(second), "2025-03-07T12:34:56.000Z");
}

TEST_F(RepositoriesTest, TransactionsAreListedNewestDateFirstThenNewestRecorded) {
    const Instant t0 = fixedNow();
    job([&] {
        // Recorded five hours after t0 yet dated earliest, so it must come last: the date decides
        // before the time of recording. The two entries of 1 March then show that createdAt breaks
        // a tie, newest first.
        transactions().add(expense("old", DateOnly(2025, 1, 5), t0 + std::chrono::hours(5)));
        transactions().add(expense("new-early", DateOnly(2025, 3, 1), t0));
        transactions().add(expense("new-late", DateOnly(2025, 3, 1), t0 + std::chrono::hours(1)));
        transactions().add(expense("mid", DateOnly(2025, 2, 28), t0));
    });
    std::vector<std::string> ids;
    for (const auto& t : job([&] { return transactions().getAll(); })) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"new-late", "new-early", "mid", "old"}));
}


// An account's newest movements are the head of the full list filtered to it,
// ties (same date and same second) included, in the same storage order.
TEST_F(RepositoriesTest, AnAccountsNewestMovementsFollowTheListOrder) {
    const Instant t0 = fixedNow();
    job([&] {
        auto on = [](Transaction tx, std::optional<std::string> account) {
            tx.account = std::move(account);
            return tx;
        };
        // tie-1 and tie-2 have the same date and time, so only the order in which they were stored
        // can separate them. "other", "card" and "case" have later dates but belong to another
        // account, to none, and to a name that differs in case.
        transactions().add(on(expense("tie-1", DateOnly(2025, 3, 1), t0), "Ahorros"));
        transactions().add(on(expense("other", DateOnly(2025, 3, 9), t0), "Banco"));
        transactions().add(on(expense("card", DateOnly(2025, 3, 8), t0), std::nullopt));
        transactions().add(on(expense("tie-2", DateOnly(2025, 3, 1), t0), "Ahorros"));
        transactions().add(on(expense("newest", DateOnly(2025, 3, 2), t0), "Ahorros"));
        transactions().add(on(expense("oldest", DateOnly(2025, 1, 2), t0), "Ahorros"));
        transactions().add(on(expense("case", DateOnly(2025, 3, 5), t0), "ahorros"));
    });
    const auto idsOf = [](const std::vector<Transaction>& list) {
        std::vector<std::string> ids;
        for (const auto& t : list) ids.push_back(t.id);
        return ids;
    };
    // The limit has to count after the filter. Taking the three newest rows first would give
    // "other", "card" and "case", none of which belongs to "Ahorros".
    EXPECT_EQ(idsOf(job([&] { return transactions().newestOfAccount("Ahorros", 3); })),
              (std::vector<std::string>{"newest", "tie-1", "tie-2"}));
    // A limit above the number of matches returns the four there are.
    EXPECT_EQ(idsOf(job([&] { return transactions().newestOfAccount("Ahorros", 10); })),
              (std::vector<std::string>{"newest", "tie-1", "tie-2", "oldest"}));
    EXPECT_TRUE(job([&] { return transactions().newestOfAccount("Nadie", 4); }).empty());
}
TEST_F(RepositoriesTest, OverwritingByIdKeepsTheRowsPlaceAndClearsAbsentFields) {
    job([&] {
        accounts().add(newAccount("a1", "Primera"));
        accounts().add(newAccount("a2", "Segunda"));
        accounts().add(newAccount("a3", "Tercera"));
        // Adding an id that exists overwrites that row. The account must stay first in the list,
        // where a row deleted and inserted again could move to the end.
        accounts().add(newAccount("a1", "Primera renombrada", 999));
        RecurringCharge plan{"r1", RecurringType::installment, "Plan", false, "food", Money(100), DateOnly(2025, 1, 1),
                             fixedNow()};
        // Stored once with 6 installments and then again without any. The second write has to
        // clear the column, since leaving absent fields out of the update would keep the old 6.
        plan.totalInstallments = 6;
        container->recurringChargeRepositoryProvider().add(plan);
        plan.totalInstallments.reset();
        container->recurringChargeRepositoryProvider().add(plan);
    });
    std::vector<std::string> names;
    for (const auto& a : job([&] { return accounts().getAll(); })) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Primera renombrada", "Segunda", "Tercera"}));
    container.reset();
    RawSqlite raw(dir / "corvalune.sqlite");
    // quote() renders an SQL NULL as the text NULL, which tells it apart from an empty string or a
    // 0.
    EXPECT_EQ(raw.scalar("SELECT quote(total_installments) FROM recurring_charges"), "NULL");
}

TEST_F(RepositoriesTest, LookupByIdOrNameIsExactAndRefusesAmbiguity) {
    job([&] {
        accounts().add(newAccount("a1", "Ahorros"));
        accounts().add(newAccount("a2", "Ahorros"));
        accounts().add(newAccount("a3", "Nómina"));
    });
    job([&] {
        // Two accounts share this name, so the lookup throws instead of picking one. Each is still
        // reachable by its id.
        EXPECT_THROW(accounts().findByIdOrName("Ahorros"), AmbiguousReferenceError);
        EXPECT_EQ(accounts().findByIdOrName("a1")->id, "a1");
        EXPECT_EQ(accounts().findByIdOrName("a2")->id, "a2");
        EXPECT_EQ(accounts().findByIdOrName("Nómina")->id, "a3");
        // Differences in case, outer spaces or accents are not forgiven: each of these returns
        // empty instead of the nearest account.
        for (const char* near : {"nómina", "NÓMINA", " Nómina", "Nómina ", "Nomina"})
            EXPECT_EQ(accounts().findByIdOrName(near), std::nullopt) << near;
    });
}

TEST_F(RepositoriesTest, CategoriesAreOrderedByLabelInBinaryOrder) {
    job([&] {
        // Labels compare by their UTF-8 bytes: C (0x43), Z (0x5A), a (0x61), z (0x7A), then É,
        // which starts with 0xC3. Capitals therefore precede small letters and accented initials
        // follow both. The ids run in a different order, so neither they nor insertion order could
        // give the expected list.
        for (const auto& [id, label] : std::vector<std::pair<std::string, std::string>>{
                 {"1", "ahorro"}, {"2", "Zapatos"}, {"3", "Étnico"}, {"4", "Comida"}, {"5", "zumo"}})
            container->categoryRepositoryProvider().add(
                Category{id, "k" + id, label, CategoryType::both, "📦", "#000000", fixedNow()});
    });
    std::vector<std::string> labels;
    for (const auto& c : job([&] { return container->categoryRepositoryProvider().getAll(); })) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Comida", "Zapatos", "ahorro", "zumo", "Étnico"}));
}

TEST_F(RepositoriesTest, InstallmentHistoryRefusesADuplicateIdWhileRecurringChargesReplace) {
    const InstallmentHistory entry{"h1", "installment", "Sofá", Money(100), Money(600), 6, DateOnly(2025, 6, 1),
                                   DateOnly(2025, 1, 1), fixedNow()};
    job([&] { container->installmentHistoryRepositoryProvider().add(entry); });
    // History entries are insert-only, so the repeated id reaches the caller as a DatabaseError.
    // The recurring charge below takes the opposite path and its second add replaces the amount.
    EXPECT_THROW(job([&] { container->installmentHistoryRepositoryProvider().add(entry); }), DatabaseError);
    RecurringCharge charge{"r1", RecurringType::fixed, "Netflix", true, "entertainment", Money(1599),
                           DateOnly(2025, 1, 5), fixedNow()};
    job([&] {
        container->recurringChargeRepositoryProvider().add(charge);
        charge.monthlyAmount = Money(1799);
        container->recurringChargeRepositoryProvider().add(charge);
    });
    const auto all = job([&] { return container->recurringChargeRepositoryProvider().getAll(); });
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].monthlyAmount, Money(1799));
}

TEST_F(RepositoriesTest, ConfigAndMonthFlags) {
    job([&] {
        auto& config = container->configRepositoryProvider();
        EXPECT_EQ(config.get("monthly_budget"), std::nullopt);
        // An empty string is a stored value and must not read back as a missing key.
        config.set("monthly_budget", "");
        EXPECT_EQ(config.get("monthly_budget"), "");
        config.set("monthly_budget", "150000");
        EXPECT_EQ(config.get("monthly_budget"), "150000");
        auto& flags = container->monthFlagsRepositoryProvider();
        EXPECT_EQ(flags.read(), std::nullopt);
        flags.write("2025-02");
        // The second write replaces the first. The raw read below confirms that a single row under
        // one key remains, with its columns joined by a bar.
        flags.write("2025-03");
        EXPECT_EQ(flags.read(), "2025-03");
    });
    container.reset();
    EXPECT_EQ(RawSqlite(dir / "corvalune.sqlite").rows("SELECT key, value FROM month_flags"),
              (std::vector<std::string>{"monthly_init|2025-03"}));
}

TEST_F(RepositoriesTest, ADamagedRowMakesTheReadFailInsteadOfDefaulting) {
    job([&] { transactions().add(expense("t1", DateOnly(2025, 3, 7), fixedNow())); });
    // Each statement spoils one column, and the error has to name it as table.column. 'Expense'
    // shows that stored type names are case-sensitive, and '2025-03' that a date without a day is
    // refused.
    const struct { const char* damage; const char* mentions; } cases[] = {
        {"UPDATE transactions SET type = 'gasto'", "transactions.type"},
        {"UPDATE transactions SET type = 'Expense'", "transactions.type"},
        {"UPDATE transactions SET date = '7 de marzo'", "transactions.date"},
        {"UPDATE transactions SET date = '2025-03'", "transactions.date"},
    };
    for (const auto& c : cases) {
        container.reset();
        {
            RawSqlite raw(dir / "corvalune.sqlite");
            // Repairs the damage of the previous case first, so one column at most is bad. Without
            // it the date cases would still carry a wrong type, and the error could name
            // transactions.type instead. The scope closes this connection before the container
            // opens the file again.
            raw.exec("UPDATE transactions SET type = 'expense', date = '2025-03-07'");
            raw.exec(c.damage);
        }
        reopen();
        try {
            job([&] { return transactions().getAll(); });
            ADD_FAILURE() << "no error for " << c.damage;
        } catch (const StoredDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // Reading one row by id must fail just as the full list does, and not report the row as
        // missing.
        EXPECT_THROW(job([&] { return transactions().findById("t1"); }), StoredDataError);
    }
}

}  // namespace
}  // namespace lumarest
