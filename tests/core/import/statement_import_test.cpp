// Importing statements into a real ledger file: balances and card figures move
// as typed, nothing is doubled, probable matches wait for the user, bad files
// write nothing, and an import is undone whole.

#include <algorithm>
#include <fstream>
#include <ranges>
#include <thread>

#include "data/backup/backup_data_source.h"
#include "data/database/transaction_search_index.h"
#include "data/import/csv_mapping.h"
#include "data/sync/sync_local_state.h"
#include "domain/usecases/import/match_reasons.h"
#include "domain/usecases/import/statement_read_error.h"
#include "domain/usecases/reports/search_text.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "import_test_support.h"
#include "support/raw_sqlite.h"

namespace lumarest::testing {
namespace {

// Sorting makes the comparison independent of the order the ledger lists movements in. The order
// is by bytes, so capitals come before small letters: \"CAJERO\" sorts before \"Cafecito\".
std::vector<std::string> descriptionsOf(const std::vector<Transaction>& transactions) {
    std::vector<std::string> out;
    for (const auto& t : transactions) out.push_back(t.description);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ImportTest, ACsvStatementMovesTheAccountAsTypedMovementsWouldAndChecksTheBalance) {
    seedAccount("Ahorros", 125000);
    const auto outcome = importSample("banco_latin1.csv", intoAccount("Ahorros"));
    ASSERT_TRUE(outcome.batch);
    EXPECT_EQ(outcome.batch->lineCount, 6);
    EXPECT_EQ(outcome.batch->fileName, "banco_latin1.csv");
    // The six lines add 813.63 in all: 1250.00 becomes 2063.63. The opening balance was chosen so
    // that the result equals the one the file states.
    EXPECT_EQ(balance("Ahorros"), 206363);
    ASSERT_TRUE(outcome.balance);
    EXPECT_TRUE(outcome.balance->agrees()) << "the bank's last balance is the account's";

    // The list comes newest first, so back() is the movement of 3 March and front() the latest
    // one.
    const auto stored = transactions();
    ASSERT_EQ(stored.size(), 6u);
    const Transaction& salary = stored.back();  // the oldest
    EXPECT_EQ(salary.type, TxType::income);
    // Amounts are stored without a sign; the type, income or expense, carries the direction.
    EXPECT_EQ(salary.amount, Money(215000));
    EXPECT_EQ(salary.description, "NÓMINA MARZO ACME S.A.");
    EXPECT_EQ(salary.account, "Ahorros");
    EXPECT_EQ(salary.date, DateOnly(2025, 3, 3));
    EXPECT_EQ(salary.category, "other") << "an empty ledger teaches nothing";
    EXPECT_EQ(stored.front().type, TxType::expense);
    EXPECT_EQ(stored.front().amount, Money(4510));

    // The same lines typed into a second ledger, oldest first, give the same balance.
    TestLedger typed;
    typed.seedAccount("Ahorros", 125000);
    // The stored list is newest first, so it is reversed to type the movements in the order they
    // happened, which puts the salary in before the later movements.
    for (const auto& t : std::views::reverse(stored))
        EXPECT_TRUE(typed.op([&] {
            // Only the fields of an income or expense are copied; the card and the two transfer
            // accounts stay empty, as no line of this file is a card payment or a transfer.
            return typed.c().addTransactionUseCaseProvider().call(
                {.type = t.type, .amount = t.amount, .description = t.description, .category = t.category,
                 .date = t.date, .account = t.account, .card = std::nullopt, .fromAccount = std::nullopt,
                 .toAccount = std::nullopt},
                typed.newId);
        }).isSuccess());
    EXPECT_EQ(typed.balance("Ahorros"), balance("Ahorros"));
}

TEST_F(ImportTest, TheBankAlreadySettledWhatWouldOverdrawTheAccount) {
    seedAccount("Corriente", 0);
    // The account starts empty although the bank's had money before the first line, so the two
    // balances cannot agree.
    const auto plan = preview(request("statement_211.ofx", intoAccount("Corriente")));
    EXPECT_FALSE(plan.balance->agrees());
    // The plan already gives the balance the ledger would have after the import: 0 - 23.10 + 1.07
    // = -22.03, though nothing has been written.
    EXPECT_EQ(plan.balance->ledger, Money(-2310 + 107));
    // The difference is the bank's figure minus the ledger's: 977.97 + 22.03 = 1000.00, the money
    // missing from the ledger's opening balance.
    EXPECT_EQ(plan.balance->difference(), Money(97797 + 2310 - 107));
    importSample("statement_211.ofx", intoAccount("Corriente"));
    EXPECT_EQ(balance("Corriente"), -2310 + 107) << "no insufficient-balance refusal";
}

TEST_F(ImportTest, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
    seedAccount("Ahorros", 0);
    // Both files go into one account, so the repeats below must each find their own lines among
    // the other's.
    importSample("statement_102.ofx", intoAccount("Ahorros"));
    importSample("banco_latin1.csv", intoAccount("Ahorros"));
    const auto before = ledgerState();
    for (const char* sample : {"statement_102.ofx", "banco_latin1.csv"}) {
        const auto again = importSample(sample, intoAccount("Ahorros"));
        // With no line to record, the import succeeds without creating a batch, and undo still
        // points at the last import that wrote something.
        EXPECT_FALSE(again.batch) << sample;
        // Every line must be recognised as the same movement; a probable match would also stay
        // out, but would leave the user a question to answer.
        EXPECT_EQ(again.plan.countOf(MatchTier::same), again.plan.lines.size()) << sample;
    }
    EXPECT_EQ(ledgerState(), before);
    // The OFX file was repeated too, yet the last batch is still the one from the first round's
    // CSV.
    EXPECT_EQ(c().statementImportServiceProvider().lastBatch()->fileName, "banco_latin1.csv");
}

TEST_F(ImportTest, AProbableMatchIsExplainedAndImportedOnlyWhenChosen) {
    seedAccount("Ahorros", 10000);
    // Typed by hand two days before the bank posted it, in the user's words.
    ASSERT_TRUE(op([&] {
        return c().addTransactionUseCaseProvider().call({.type = TxType::expense, .amount = Money(475),
                                                         .description = "Cafecito", .category = "food",
                                                         .date = DateOnly(2025, 3, 2), .account = "Ahorros"},
                                                        newId);
    }).isSuccess());
    // Kept so that the choices below go into the very request that was previewed.
    auto wanted = request("statement_102.ofx", intoAccount("Ahorros"));
    const auto plan = preview(wanted);
    // The bank posted 4.75 on 4 March and the user typed 4.75 on 2 March. The amount is equal and
    // the date close, but the descriptions differ, so the match is only probable and the line
    // waits.
    const PlannedLine& coffee = plan.lines[0];
    EXPECT_EQ(coffee.match.tier, MatchTier::probable);
    EXPECT_FALSE(coffee.included);
    ASSERT_TRUE(coffee.matched);
    EXPECT_EQ(coffee.matched->description, "Cafecito");
    EXPECT_EQ(coffee.reason, "Mismo monto con 2 días de diferencia y otra descripción: «Cafecito» del 2025-03-02");
    // Of the three lines, the salary and the cash withdrawal would be recorded; the coffee is held
    // back.
    EXPECT_EQ(plan.recordCount(), 2u);

    // Choices are keyed by the line's position in the statement, counted from 0, and override what
    // the plan decided, in either direction.
    wanted.choices[0].include = true;  // "import it anyway"
    wanted.choices[1].include = false;  // and leave the salary out
    const auto outcome = commit(wanted);
    // Still two, but different ones: the coffee and the withdrawal instead of the salary and the
    // withdrawal.
    EXPECT_EQ(outcome.plan.recordCount(), 2u);
    EXPECT_EQ(descriptionsOf(transactions()), (std::vector<std::string>{"CAFÉ CENTRAL", "CAJERO AUTOMÁTICO", "Cafecito"}));
    // 4.75 leaves twice, once as typed and once as imported: 100.00 - 4.75 - 4.75 - 60.00 = 30.50.
    EXPECT_EQ(balance("Ahorros"), 10000 - 475 - 475 - 6000);

    const auto next = preview(request("statement_102.ofx", intoAccount("Ahorros")));
    // The coffee is now recognised by the bank's identifier, which outranks the probable match
    // with the movement typed by hand, still in the ledger.
    EXPECT_EQ(next.lines[0].match, (LineMatch{MatchTier::same, MatchBasis::bankId, 1u, 0}));
    EXPECT_EQ(next.lines[1].match.tier, MatchTier::notInLedger) << "the salary left out is still to import";
    EXPECT_TRUE(next.lines[1].included);
    // This line has an empty FITID, so it has to be recognised without a bank identifier.
    EXPECT_EQ(next.lines[2].match.tier, MatchTier::same);
}

TEST_F(ImportTest, ACardStatementChargesTheCardAndPaysFromTheChosenAccount) {
    seedAccount("Corriente", 5000);
    // 10.00 already spent this month and 300.00 due in the next payment, as the figures checked
    // below show.
    seedCard("Visa", 1000, 30000);
    auto wanted = request("card.qfx", intoCard("Visa"));
    const auto withoutAccount = preview(wanted);
    // The two charges can be recorded without an account; the third line, a payment, cannot,
    // because the money has to leave some account.
    EXPECT_EQ(withoutAccount.recordCount(), 2u);
    EXPECT_EQ(withoutAccount.lines[2].recordedType, TxType::creditPayment);
    EXPECT_EQ(withoutAccount.lines[2].skipReason, kPaymentWithoutAccount);

    wanted.payingAccount = "Corriente";
    const auto outcome = commit(wanted);
    EXPECT_EQ(outcome.plan.recordCount(), 3u);
    // Charges add to what was spent: 10.00 + 89.90 + 15.99 = 115.89. The payment does not reduce
    // this figure but the next payment, which falls from 300.00 to 100.00.
    EXPECT_EQ(card("Visa").monthlySpent, Money(1000 + 8990 + 1599));
    EXPECT_EQ(card("Visa").nextPayment, Money(30000 - 20000));
    EXPECT_EQ(balance("Corriente"), 5000 - 20000) << "the payment left the account, even below zero";
    const auto payment = transactions().front();
    EXPECT_EQ(payment.type, TxType::creditPayment);
    EXPECT_EQ(payment.card, "Visa");
    EXPECT_EQ(payment.account, "Corriente");
    // For a card the ledger's side of the comparison is the whole debt as a negative number:
    // 115.89 spent plus the 100.00 still due gives -215.89.
    EXPECT_EQ(outcome.balance->ledger, Money(-(1000 + 8990 + 1599 + 10000)));

    // Without an identifier, undo takes the last import. It reverses the card's figures and the
    // account's balance together, as a payment touches both.
    EXPECT_EQ(imports().undo().value()->removed, 3u);
    EXPECT_EQ(card("Visa").monthlySpent, Money(1000));
    EXPECT_EQ(balance("Corriente"), 5000);
}

TEST_F(ImportTest, AFileWithUnreadableLinesOrAWrongTargetWritesNothing) {
    seedAccount("Ahorros", 0);
    // Taken after the account exists, so that whatever differs at the end comes from the refused
    // imports.
    const auto before = ledgerState();
    const auto bad = imports().open(samplePath("banco_latin1.csv"));
    auto withFailures = request(bad, intoAccount("Ahorros"));
    // The sample itself reads well; the failure is added by hand to show that one unreadable line
    // stops the whole file, even though the other lines could be recorded.
    withFailures.statement.failed.push_back({9, "Fecha ilegible: «31/02/2025»"});
    // An unreadable statement throws, while a missing account or card, below, comes back as a
    // failed result. Callers have to handle both.
    EXPECT_THROW(imports().commit(withFailures, bad), StatementReadError);

    const auto toNobody = imports().commit(request(bad, intoAccount("Nadie")), bad);
    EXPECT_EQ(outcome(toNobody), "DomainFailure.notFound(entity: Account, id: Nadie)");
    // The request can be built before the card exists, because reading the file does not look at
    // the target; commit and preview do.
    auto unknownPayer = request("card.qfx", intoCard("Visa"));
    // With the card present, the only name left to fail is the paying account's.
    seedCard("Visa");
    unknownPayer.payingAccount = "Nadie";
    EXPECT_EQ(outcome(imports().commit(unknownPayer, sourceNamed("card.qfx"))),
              "DomainFailure.notFound(entity: Account, id: Nadie)");
    // A preview refuses an unknown target as well, so the user learns of it before committing.
    EXPECT_EQ(outcome(imports().preview(request("card.qfx", intoCard("Mastercard")))),
              "DomainFailure.notFound(entity: Card, id: Mastercard)");
    // The card was added after the state was taken, so it has to go before the two states can be
    // compared.
    c().ledgerWorkerProvider().run([&] { c().cardRepositoryProvider().remove("card-Visa"); });
    EXPECT_EQ(ledgerState(), before);
    EXPECT_FALSE(imports().lastBatch());
}

TEST_F(ImportTest, UndoGivesBackEveryMovementAndSkipsWhatIsGoneAlready) {
    seedAccount("Ahorros", 10000);
    // Two states are kept, one from before both imports and one from between them, so that each
    // undo can be compared with the point it has to return to.
    const auto before = ledgerState();
    const auto first = importSample("statement_102.ofx", intoAccount("Ahorros"));
    const auto afterFirst = ledgerState();
    const auto second = importSample("statement_211.ofx", intoAccount("Ahorros"));
    // The user deletes one movement of the second import by hand.
    const std::string interest = transactions().front().id;
    ASSERT_EQ(transactions().front().description, "Intereses");
    ASSERT_TRUE(op([&] { return c().deleteTransactionUseCaseProvider().call(interest); }).isSuccess());

    EXPECT_EQ(imports().lastBatch()->id, second.batch->id);
    const auto undone = imports().undo();
    ASSERT_TRUE(undone.isSuccess() && undone.value());
    // One of the two movements was still there. The deleted one is counted apart and not reversed
    // again, which would take 1.07 off the balance twice.
    EXPECT_EQ(undone.value()->removed, 1u);
    EXPECT_EQ(undone.value()->alreadyGone, 1u);
    // The deletion by hand and the undo together amount to the whole second import.
    EXPECT_EQ(ledgerState(), afterFirst);
    EXPECT_EQ(imports().lastBatch()->id, first.batch->id) << "the previous import is the last now";
    // An unknown identifier is a failure, whereas having nothing left to undo, at the end, is a
    // success with an empty value.
    EXPECT_EQ(outcome(imports().undo(std::string("no-such-batch"))), "DomainFailure.notFound(entity: Import, id: no-such-batch)");
    // Undo by identifier, here for the only import left; without one it takes the latest.
    EXPECT_TRUE(imports().undo(first.batch->id).isSuccess());
    EXPECT_EQ(ledgerState(), before);
    const auto nothing = imports().undo();
    ASSERT_TRUE(nothing.isSuccess());
    EXPECT_FALSE(nothing.value());
}

TEST_F(ImportTest, ARestoredBackupLeavesRecordsOfMissingTransactionsThatHarmNothing) {
    seedAccount("Ahorros", 10000);
    // The copy is made before the import, so restoring it removes the imported transactions, while
    // the record of the import stays behind.
    const auto snapshot = job([&] { return c().backupDataSourceProvider().exportAllTables(); });
    importSample("statement_102.ofx", intoAccount("Ahorros"));
    job([&] { c().backupDataSourceProvider().importAllTables(snapshot); });  // the restore
    EXPECT_TRUE(transactions().empty());

    const auto again = importSample("statement_102.ofx", intoAccount("Ahorros"));
    // The old import's records still hold the same FITIDs. A match needs the transaction to exist,
    // or the file could not be imported again after a restore.
    EXPECT_EQ(again.plan.countOf(MatchTier::notInLedger), 3u) << "the bank identifiers of gone rows match nothing";
    // 100.00 - 4.75 + 1500.00 - 60.00 = 1535.25, each line counted once, so the restore had really
    // put the balance back to 100.00.
    EXPECT_EQ(balance("Ahorros"), 10000 - 475 + 150000 - 6000);
    ASSERT_TRUE(imports().undo().isSuccess());
    // The first undo took the new import; this one reaches the record left over from before the
    // restore, whose three transactions are gone.
    const auto stale = imports().undo();
    ASSERT_TRUE(stale.isSuccess() && stale.value());
    EXPECT_EQ(stale.value()->removed, 0u);
    EXPECT_EQ(stale.value()->alreadyGone, 3u);
    // Undoing the leftover record changes no balance, as there was no movement to reverse.
    EXPECT_EQ(balance("Ahorros"), 10000);
}

TEST_F(ImportTest, CategoriesComeFromRulesTheFileAndWhatTheUserDid) {
    seedAccount("Ahorros", 0);
    // Repositories are reached on the ledger worker, so the categories are added in a job and not
    // from the test's own thread.
    job([&] {
        auto& categories = c().categoryRepositoryProvider();
        // The first two values are the identifier and the key. Transactions and rules store the
        // key, \"food\", although a rule may be added with \"c1\".
        categories.add({"c1", "food", "Comida", CategoryType::both, "", "", fixedNow()});
        categories.add({"c2", "salary", "Salario", CategoryType::income, "", "", fixedNow()});
        categories.add({"c3", "cash", "Efectivo", CategoryType::both, "", "", fixedNow()});
    });
    // An earlier movement for the guess to learn from: its description shares the word \"Salario\"
    // with a line of the file.
    ASSERT_TRUE(op([&] {
        return c().addTransactionUseCaseProvider().call({.type = TxType::income, .amount = Money(100),
                                                         .description = "Salario febrero", .category = "salary",
                                                         .date = DateOnly(2025, 2, 5), .account = "Ahorros"},
                                                        newId);
    }).isSuccess());
    // A pattern of spaces counts as empty; it is refused even though the category exists.
    EXPECT_EQ(outcome(imports().addRule("  ", "food")), "DomainFailure.requiredField(field: pattern)");
    EXPECT_EQ(outcome(imports().addRule("café", "nope")), "DomainFailure.notFound(entity: Category, id: nope)");
    const auto rule = imports().addRule("Café", "c1");  // by id, stored by key
    ASSERT_TRUE(rule.isSuccess());
    EXPECT_EQ(rule.value().category, "food");
    EXPECT_TRUE(imports().addRule("cajero", "cash").isSuccess());

    auto wanted = request("statement_102.ofx", intoAccount("Ahorros"));
    // The third line is the cash withdrawal, which the \"cajero\" rule would put in \"cash\", so
    // the choice and the rule compete here.
    wanted.choices[2].category = "food";
    const auto plan = preview(wanted);
    // The guess names the rule's pattern as it was typed, although it matched \"CAFÉ CENTRAL\"
    // regardless of case.
    EXPECT_EQ(plan.lines[0].category, (CategoryGuess{"food", CategorySource::rule, "Café"}));
    // No rule fits \"SALARIO\", so the category comes from the movement typed in February.
    EXPECT_EQ(plan.lines[1].category, (CategoryGuess{"salary", CategorySource::learned, ""}));
    EXPECT_EQ(plan.lines[2].category, (CategoryGuess{"food", CategorySource::chosen, ""})) << "the user's choice wins";

    EXPECT_EQ(imports().rules().size(), 2u);
    // A rule can be removed by its pattern, whatever its case, or by its identifier, as on the
    // next line.
    EXPECT_TRUE(imports().removeRule("CAJERO").isSuccess()) << "by its pattern, folded";
    EXPECT_TRUE(imports().removeRule(rule.value().id).isSuccess());
    EXPECT_TRUE(imports().rules().empty());
    // The pattern was already removed, so it is looked up again and not found, instead of passing
    // as done.
    EXPECT_EQ(outcome(imports().removeRule("cajero")), "DomainFailure.notFound(entity: Rule, id: cajero)");
}

TEST_F(ImportTest, TheColumnsOfACsvAreRememberedForTheNextFileOfItsLayout) {
    seedAccount("Ahorros", 0);
    auto source = imports().open(samplePath("banco_latin1.csv"));
    CsvMappingEdit edit;
    // The column is chosen by its heading; applying the edit turns the name into a position in
    // this source's mapping. By default the date comes from column 0, and this picks column 1.
    edit.columns[CsvRole::date] = "Fecha Valor";
    applyCsvMappingEdit(source.mapping, source.columnNames, edit);
    // Opened again after the edit but before the commit: the change lives in the first source
    // alone until an import succeeds.
    auto dry = imports().open(samplePath("banco_latin1.csv"));
    EXPECT_EQ(dry.mapping.date, 0) << "a preview remembers nothing";
    ASSERT_TRUE(imports().commit(request(source, intoAccount("Ahorros")), source).isSuccess());

    const auto april = dir / "abril.csv";
    // The same headings as the sample make this the same layout. The two dates differ on purpose,
    // 1 April and 3 April, so that the day read tells which column was used. The temporary stream
    // closes at the end of the statement, so the file is complete before it is opened.
    std::ofstream(april) << "Fecha Operación;Fecha Valor;Concepto;Importe;Saldo\n01/04/2025;03/04/2025;Kiosco;-1,00;0,00\n";
    const auto next = imports().open(april);
    // The position comes from the remembered layout, without any edit to this source.
    EXPECT_EQ(next.mapping.date, 1);
    EXPECT_EQ(imports().read(next).lines[0].date, DateOnly(2025, 4, 3));
}

TEST_F(ImportTest, ProgressIsToldAsLinesAreRecorded) {
    seedAccount("Ahorros", 0);
    std::string csv = "Fecha,Concepto,Monto\n";
    // Numbered descriptions keep 250 movements of equal date and amount apart from one another.
    for (int i = 1; i <= 250; ++i) csv += "2025-01-01,Compra " + std::to_string(i) + ",-1.00\n";
    std::ofstream(dir / "big.csv") << csv;
    const auto source = imports().open(dir / "big.csv");
    std::vector<std::size_t> told;
    std::thread::id where;
    // The callback runs on another thread and writes to this test's locals, which are read only
    // after commit has returned.
    const auto outcome = imports().commit(request(source, intoAccount("Ahorros")), source, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 250u);
        told.push_back(done);
        where = std::this_thread::get_id();
    });
    ASSERT_TRUE(outcome.isSuccess());
    ASSERT_FALSE(told.empty());
    // The number of calls is left open: progress may be told in steps, as long as it never goes
    // back and ends at the total.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 250u);
    // A job returns the identifier of the worker's thread, so equality shows that the callback ran
    // there. A caller with a screen to update has to pass the figures on to its own thread.
    EXPECT_EQ(where, job([] { return std::this_thread::get_id(); })) << "on the ledger worker";
}

// An import sets the per-row triggers aside while it records: afterwards its
// movements are still found by the search, the sync state knows the ledger
// changed, and the schema is as it was.
TEST_F(ImportTest, ImportedMovementsAreSearchableAndSeenBySyncWithTheSchemaAsItWas) {
    seedAccount("Ahorros", 0);
    // Lists each table, index and trigger with its SQL in a fixed order. coalesce is needed
    // because SQLite keeps no SQL for the indexes it makes itself, and a NULL would turn the whole
    // joined text into NULL.
    const auto schema = [&] {
        return job([&] {
            std::vector<std::string> out;
            auto stmt = c().appDatabaseProvider().prepare(
                "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master ORDER BY name");
            while (stmt.step()) out.push_back(stmt.text(0));
            return out;
        });
    };
    const auto schemaBefore = schema();
    // A fingerprint has to be stored before the import; otherwise finding none afterwards would
    // prove nothing.
    const auto generationBefore = job([&] {
        SyncLocalState state(c().appDatabaseProvider());
        state.currentFingerprint();  // kept until the next write
        return state.generation();
    });

    importSample("banco_latin1.csv", intoAccount("Ahorros"));

    EXPECT_EQ(schema(), schemaBefore);
    job([&] {
        SyncLocalState state(c().appDatabaseProvider());
        // The stored fingerprint must be dropped and the generation raised even though the row
        // triggers did not run, or sync would take the ledger for unchanged.
        EXPECT_FALSE(state.keptFingerprint()) << "the import's rows change the fingerprint";
        EXPECT_GT(state.generation(), generationBefore);
        TransactionSearchIndex index(c().appDatabaseProvider());
        EXPECT_EQ(index.pendingCount(), 6u) << "every imported row waits for the index";
        // Indexes the six waiting rows and empties the queue, so the search below finds the salary
        // and the count at the end starts from zero.
        index.catchUp();
        // The search text is folded first, so that small letters find \"NÓMINA MARZO ACME S.A.\".
        EXPECT_EQ(index.rowsContaining(foldForSearch("nómina marzo")).size(), 1u);
    });
    // The triggers are back: a movement typed now is recorded for the index.
    ASSERT_TRUE(op([&] {
        return c().addTransactionUseCaseProvider().call({.type = TxType::expense, .amount = Money(100),
                                                         .description = "Kiosco", .category = "other",
                                                         .date = DateOnly(2025, 3, 9), .account = "Ahorros"},
                                                        newId);
    }).isSuccess());
    // Exactly one: the six imported rows were indexed above, so this entry can only come from the
    // movement just typed.
    job([&] { EXPECT_EQ(TransactionSearchIndex(c().appDatabaseProvider()).pendingCount(), 1u); });
}

TEST_F(ImportTest, AFileFromBeforeImportsGetsTheTablesAndKeepsItsData) {
    seedAccount("Ahorros", 1234);
    importSample("statement_102.ofx", intoAccount("Ahorros"));
    // The ledger is closed before a second connection drops its tables.
    container.reset();
    {
        RawSqlite raw(file());
        // Dropping the four import tables leaves a file with its transactions but no trace of
        // imports, like one written before they existed.
        for (const char* table : {"import_batches", "import_lines", "import_category_rules", "import_csv_layouts"})
            raw.exec("DROP TABLE \"" + std::string(table) + "\"");
    }
    // Opening the file creates the missing tables again; without them lastBatch() and the import
    // below would have nothing to query.
    container = open();
    EXPECT_EQ(transactions().size(), 3u);
    EXPECT_FALSE(imports().lastBatch());
    // The FITIDs were kept in the dropped tables, so the three lines have to be recognised by
    // their own contents.
    const auto again = importSample("statement_102.ofx", intoAccount("Ahorros"));
    EXPECT_FALSE(again.batch) << "matched by date, amount and description";
}

}  // namespace
}  // namespace lumarest::testing
