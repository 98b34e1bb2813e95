/*
 * Checks that replacing the whole ledger keeps a copy of the earlier one and that undo swaps the
 * two. Each test starts from the sample payload, and replacements run the before step, the import
 * and the after step inside one job. Full dumps taken before and after show what changed. Live
 * lists, a replacement that fails, an undo without a copy and the remembered password are covered
 * too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "application/backup/ledger_replacement.h"
#include "application/secrets/backup_password_store.h"
#include "backup_test_support.h"
#include "data/database/transaction_search_index.h"
#include "domain/usecases/reports/search_text.h"
#include "support/delivery_log.h"

namespace lumarest {
namespace {

using testing::BackupLedgerTest;

// Another ledger to replace the sample with: one account, one setting.
BackupPayload otherPayload(const std::string& remember = "true") {
    // The tables not named here stay empty.
    BackupPayload payload;
    payload.rows<AccountsRow>() = {{"acc-otra", "De la nube", 100, "#10b981", "own", 1741350000}};
    payload.rows<ConfigRow>() = {{"theme_mode", "dark"}, {"backup_remember_password", remember}};
    return payload;
}

class LedgerReplacementTest : public BackupLedgerTest {
protected:
    void SetUp() override { importAll(testing::samplePayload()); }
    LedgerReplacement& replacement() { return container->ledgerReplacementProvider(); }
    // What a restore or a pull does: the whole ledger replaced in one job.
    void replaceWith(const BackupPayload& payload) {
        // The before step must come while the old rows are still in place, and the after step once
        // the new ones are written, both in the job that does the import.
        replacement().replace([&](const LedgerReplacement::Steps& steps) {
            job([&] {
                steps.before();
                source().importAllTables(payload);
                steps.after();
            });
        });
    }
    std::vector<std::string> leftovers() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind(".corvalune-previous", 0) == 0) names.push_back(entry.path());
        return names;
    }
};

TEST_F(LedgerReplacementTest, UndoPutsTheReplacedLedgerBackExactlyAndIsUndoneTheSameWay) {
    const auto sample = dump();
    EXPECT_FALSE(replacement().hasCopy());
    replaceWith(otherPayload());
    const auto other = dump();
    // Without this check, an import that did nothing would let the comparisons below pass.
    ASSERT_NE(other, sample);
    struct stat copy {};
    ASSERT_EQ(::stat(replacement().copyFile().c_str(), &copy), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write the copy, which
    // holds the whole ledger.
    EXPECT_EQ(copy.st_mode & 0777, 0600u);
    EXPECT_EQ(replacement().copyFile(), dir / "corvalune-previous.sqlite");

    replacement().undo();
    EXPECT_EQ(dump(), sample) << "every row, rowids included";
    const std::string description = testing::samplePayload().rows<TransactionsRow>().front().description;
    job([&] {
        TransactionSearchIndex index(container->appDatabaseProvider());
        EXPECT_EQ(index.pendingCount(), 0u) << "the put-back rows are indexed";
        // The description is folded first, because the index is asked for folded text.
        EXPECT_FALSE(index.rowsContaining(foldForSearch(description)).empty());
    });
    // The first undo left the ledger it replaced as the new copy, so a second one brings that
    // back.
    replacement().undo();
    EXPECT_EQ(dump(), other);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LedgerReplacementTest, UndoRedrawsTheLiveLists) {
    testing::DeliveryLog<std::vector<Account>> accounts;
    auto subscription =
        container->ledgerWorkerProvider().watch(container->accountRepositoryProvider().watchAll(), accounts.sink());
    const auto names = [](const LiveValue<std::vector<Account>>& value) {
        std::vector<std::string> out;
        for (const auto& account : std::get<std::vector<Account>>(value)) out.push_back(account.name);
        return out;
    };
    // The number passed to await goes up with each change: 1 for the list first delivered, 2 after
    // the replacement, 3 after the undo.
    const auto sample = names(accounts.await(1));
    replaceWith(otherPayload());
    EXPECT_EQ(names(accounts.await(2)), std::vector<std::string>{"De la nube"});
    replacement().undo();
    EXPECT_EQ(names(accounts.await(3)), sample);
}

TEST_F(LedgerReplacementTest, AFailedReplacementKeepsTheEarlierCopyAndLeavesNothingBehind) {
    const auto sample = dump();
    // This replacement succeeds and leaves the sample as the copy.
    replaceWith(otherPayload());
    EXPECT_THROW(replacement().replace([&](const LedgerReplacement::Steps& steps) {
                     job([&] {
                         steps.before();
                         source().importAllTables(BackupPayload{});
                         // Thrown after the import and before the after step, so the job ends with
                         // the tables rewritten but the replacement incomplete.
                         throw std::runtime_error("falla a mitad");
                     });
                 }),
                 std::runtime_error);
    EXPECT_TRUE(leftovers().empty());
    replacement().undo();
    // Had the failed attempt put its own copy in place, this undo would bring back the ledger of
    // otherPayload instead.
    EXPECT_EQ(dump(), sample) << "the copy is still the one before the successful replacement";
}

TEST_F(LedgerReplacementTest, WithoutACopyUndoSaysSoAndChangesNothing) {
    const auto before = dump();
    // A try block and not EXPECT_THROW, because the start of the message is checked as well.
    try {
        replacement().undo();
        ADD_FAILURE() << "undone";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("No hay datos anteriores que recuperar", 0), 0u) << e.what();
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(LedgerReplacementTest, ARememberedPasswordGoesWhenTheNewSettingsDoNotAskForIt) {
    auto& passwords = container->backupPasswordStoreProvider();
    for (const auto& [remember, kept] : {std::pair<std::string, bool>{"true", true}, {"false", false}}) {
        SCOPED_TRACE(remember);
        // Both rounds begin with the setting on and a password stored, so only the imported
        // setting decides whether the password stays.
        job([&] { container->configRepositoryProvider().set("backup_remember_password", "true"); });
        passwords.set("recordada");
        replaceWith(otherPayload(remember));
        EXPECT_EQ(passwords.get().has_value(), kept);
    }
    replacement().undo();  // back to "true"
    EXPECT_EQ(passwords.get(), std::nullopt) << "a setting brought back does not bring a password back";
}

}  // namespace
}  // namespace lumarest
