/*
 * Checks what happens when the application starts: stages run in order, default categories are
 * seeded, and a stored setting is turned into a theme. startupJob builds the real sequence from
 * the container, while one test builds an AppBootstrap from its own stages to see how a failure is
 * handled. Each stage commits by itself, so what an earlier stage wrote outlives a later failure.
 * Seeding compares keys with those already stored, which makes repeated starts harmless to
 * existing rows.
 */
#include <gtest/gtest.h>

#include "application/startup/app_bootstrap.h"
#include "application/startup/category_seeder.h"
#include "application/startup/startup_job.h"
#include "application/startup/theme_mode.h"
#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"

namespace lumarest {
namespace {

using testing::fixedNow;

class StartupTest : public testing::LedgerTest {
protected:
    CategoryRepository& categories() { return container->categoryRepositoryProvider(); }
    // Takes the ids by rowid and then looks each one up in the repository's list, so the rows are
    // full Category values but keep the order of insertion. Both reads are in one job, so no other
    // job can write between them.
    std::vector<Category> storedInInsertionOrder() {
        return job([&] {
            std::vector<Category> out;
            // Insertion order is rowid order; the repository lists by label.
            auto ids = std::vector<std::string>{};
            auto stmt = container->appDatabaseProvider().prepare("SELECT id FROM categories ORDER BY rowid");
            while (stmt.step()) ids.push_back(stmt.text(0));
            auto all = categories().getAll();
            for (const auto& id : ids)
                for (const auto& c : all)
                    if (c.id == id) out.push_back(c);
            return out;
        });
    }
};

TEST_F(StartupTest, FirstStartSeedsTheFourteenDefaultsInOrderAndASecondStartKeepsThem) {
    startupJob(*container).run();
    const auto first = storedInInsertionOrder();
    ASSERT_EQ(first.size(), 14u);
    const std::vector<std::string> keys = {"food",      "transport", "entertainment", "health", "shopping",
                                           "utilities", "salary",    "freelance",     "education", "interest",
                                           "loans",     "loan_repayment", "transfer", "other"};
    // The position matters as well as the key: the defaults must be inserted in exactly this
    // order, and the indexes used below rely on it.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(first[i].key, keys[i]);
    EXPECT_EQ(first[4].icon, "\U0001F6CD\uFE0F");  // shopping bags + VS16
    EXPECT_EQ(first[12].icon, "\u2194\uFE0F");     // left-right arrow + VS16
    EXPECT_EQ(first[8].label, "Educación");
    EXPECT_EQ(first[11].label, "Cobro préstamo");
    EXPECT_EQ(first[6].type, CategoryType::income);
    EXPECT_EQ(first[9].type, CategoryType::expense);
    EXPECT_EQ(first[13].color, "#6b7280");

    // With the clock two days ahead, a row written anew would carry another createdAt and differ
    // from the first reading.
    clock->set(fixedNow() + std::chrono::hours(48), DateOnly(2025, 3, 9));
    reopen();
    startupJob(*container).run();
    EXPECT_EQ(storedInInsertionOrder(), first);  // same ids and createdAt

    std::vector<std::string> byLabel;
    // The repository sorts by label, not by insertion: the loan repayment category is twelfth in
    // the seeding order but comes first here.
    for (const auto& c : job([&] { return categories().getAll(); })) byLabel.push_back(c.label);
    EXPECT_EQ(byLabel.front(), "Cobro préstamo");
    EXPECT_EQ(byLabel.back(), "Transporte");
}

TEST_F(StartupTest, SeedingAddsOnlyMissingKeysComparedExactly) {
    job([&] {
        for (const auto& d : defaultCategories()) {
            // Two defaults are left out, so they are the ones seeding has to supply; the others
            // are stored under the user's own label.
            if (d.key == "other" || d.key == "food") continue;
            categories().add(Category{"mine-" + std::string(d.key), std::string(d.key), "Mía", d.type, "⭐", "#000000",
                                      fixedNow()});
        }
        // This key differs from food only in its capital letter. It must not count as the default,
        // so food is still added beside it.
        categories().add(Category{"mine-Food", "Food", "Comida mía", CategoryType::both, "🍕", "#000000", fixedNow()});
    });
    const auto added = job([&] {
        return CategorySeeder(categories(), container->idGeneratorProvider(), container->clockProvider()).ensureSeeded();
    });
    // The added keys come back in the order of the defaults, where food is first and other is
    // last.
    EXPECT_EQ(added, (std::vector<std::string>{"food", "other"}));
    // Every remaining row must still have the user's label, which shows that seeding overwrote
    // none of them.
    for (const auto& c : job([&] { return categories().getAll(); }))
        if (c.key != "food" && c.key != "other") EXPECT_TRUE(c.label == "Mía" || c.label == "Comida mía") << c.key;
}

TEST_F(StartupTest, AFailingStageStopsTheJobAndKeepsWhatEarlierStagesWrote) {
    std::vector<std::string> ran;
    auto& worker = container->ledgerWorkerProvider();
    using Scope = AppBootstrap::Stage::Scope;
    // The middle stage writes a setting and then throws, so the test can tell a stage's rollback
    // from work that earlier stages had committed.
    AppBootstrap bootstrap(worker, {
        {"one", Scope::oneTransaction, [&] {
             ran.push_back("one");
             container->configRepositoryProvider().set("stage_one", "done");
             return StageOutcome{"ok", {}};
         }},
        {"two", Scope::oneTransaction, [&]() -> StageOutcome {
             ran.push_back("two");
             container->configRepositoryProvider().set("stage_two", "half");
             throw std::runtime_error("disco lleno");
         }},
        {"three", Scope::oneTransaction, [&] {
             ran.push_back("three");
             return StageOutcome{"ok", {}};
         }},
    });
    EXPECT_THROW(bootstrap.run(), std::runtime_error);
    // This list lives in memory and isn't rolled back, so it shows that the second stage was
    // entered and the third never was.
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(job([&] { return container->configRepositoryProvider().get("stage_one"); }), "done");
    // The value was set before the throw, so finding nothing means that the stage's own
    // transaction was undone.
    EXPECT_EQ(job([&] { return container->configRepositoryProvider().get("stage_two"); }), std::nullopt);
}

TEST_F(StartupTest, TheBootstrapRunsAsOneSequenceOnTheWorker) {
    // As the app starts it: one queued sequence whose stages each commit.
    auto bootstrap = startupJob(*container);
    // A plain submit would put all stages inside one outer transaction, where they would be mere
    // savepoints and a late failure would undo the early ones. submitSequence lets each commit on
    // its own.
    auto reports = container->ledgerWorkerProvider().submitSequence([&] { return bootstrap.run(); }).get();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[3].stage, "category_seeding");
    EXPECT_EQ(reports[4].stage, "search_index");
    EXPECT_EQ(job([&] { return categories().getAll().size(); }), 14u);
}

TEST(ThemeMode, StoredValuesMapToThemes) {
    EXPECT_EQ(themeModeFromSetting("light"), ThemeMode::light);
    EXPECT_EQ(themeModeFromSetting("system"), ThemeMode::system);
    EXPECT_EQ(themeModeFromSetting("dark"), ThemeMode::dark);
    // Matching is exact: a capital letter, an unknown word and a missing setting all end up as
    // dark.
    EXPECT_EQ(themeModeFromSetting("Light"), ThemeMode::dark);
    EXPECT_EQ(themeModeFromSetting("sepia"), ThemeMode::dark);
    EXPECT_EQ(themeModeFromSetting(std::nullopt), ThemeMode::dark);
}

}  // namespace
}  // namespace lumarest
