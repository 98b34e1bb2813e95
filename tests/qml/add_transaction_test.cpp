/*
 * Tests the form for adding a transaction at three levels: the submitted form values, the view
 * model behind the screen, and the creation of categories from within it. The fixture gives each
 * test that needs one a fresh ledger with one account and one card, and reads the stored rows back
 * through its repositories. View model results arrive later as signals, so those tests create
 * their spies before they act and then wait with QTRY_COMPARE. Slots ending in _data supply the
 * rows that Qt Test passes to the slot of the same name.
 */
#include <QSignalSpy>
#include <QtTest>

#include "application/ledger/ledger_operation.h"
#include "domain/repositories/repositories.h"
#include "presentation/features/add_transaction/add_transaction_view_model.h"
#include "presentation/features/add_transaction/category_choices.h"
#include "presentation/features/add_transaction/category_key.h"
#include "screen_fixture.h"
#include "support/row_maps.h"

namespace lumarest {

using testing::ScreenFixture;

namespace {

// A ledger with an account "Banco" holding 1000.00 and a card "Visa".
struct FormFixture : ScreenFixture {
    FormFixture() {
        seedCategories();
        addAccount("Banco", 1000);
        addCard("Visa", 5000);
    }
    // The form's submission as the screen runs it: one ledger operation.
    Result<> submit(const TransactionForm& form) {
        // The whole submission runs as a single operation on the ledger worker, and its Result
        // comes back to the calling test.
        return runLedgerOperation(container->ledgerWorkerProvider(), [&] {
            return submitTransactionForm(container->addTransactionUseCaseProvider(), form, container->idGeneratorProvider());
        });
    }
    // Sets just the date, type and amount; the other fields keep their defaults until a test fills
    // them in. The date comes from the fixture's clock, so it does not depend on the real day.
    TransactionForm form(TxType type, std::string amount) {
        TransactionForm state{.date = clock->today()};
        state.type = type;
        state.amount = std::move(amount);
        return state;
    }
    // Any name other than "recurring" counts the transactions, so a misspelt table name is not
    // reported.
    std::size_t rows(const char* table) {
        return job([&] {
            if (std::string(table) == "recurring") return container->recurringChargeRepositoryProvider().getAll().size();
            return container->transactionRepositoryProvider().getAll().size();
        });
    }
};

// Turns a result into text, so that a failed comparison prints which failure came back and not
// merely that one did.
std::string failureOf(const Result<>& result) { return result.isSuccess() ? "success" : result.failure().toString(); }

}  // namespace

class AddTransactionTest : public QObject {
    Q_OBJECT

private slots:
    void amountsAndInstalmentsTheFormRefuses_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("installments");
        QTest::addColumn<bool>("recurring");
        QTest::addColumn<QString>("failure");
        // Enum values travel as int, a type Qt's test data can hold without registration, and are
        // cast back in the test.
        const int expense = int(TxType::expense);
        const int charge = int(TxType::creditCharge);
        const QString invalidAmount = "DomainFailure.invalidAmount()";
        const QString invalidInstallments = "DomainFailure.invalidInstallments()";
        QTest::newRow("zero") << expense << "0" << "" << false << invalidAmount;
        QTest::newRow("negative") << expense << "-5" << "" << false << invalidAmount;
        QTest::newRow("words") << expense << "abc" << "" << false << invalidAmount;
        // Only a point separates decimals: this row is refused, while "12.5" is accepted further
        // down.
        QTest::newRow("decimal comma") << expense << "12,50" << "" << false << invalidAmount;
        QTest::newRow("empty") << expense << "" << "" << false << invalidAmount;
        QTest::newRow("0 instalments") << charge << "30" << "0" << false << invalidInstallments;
        QTest::newRow("-3 instalments") << charge << "30" << "-3" << false << invalidInstallments;
        QTest::newRow("x instalments") << charge << "30" << "x" << false << invalidInstallments;
        // Two instalments are valid by themselves; it is the combination with a recurring charge
        // that is refused.
        QTest::newRow("recurring charge in 2 instalments")
            << charge << "30" << "2" << true << "DomainFailure.recurringChargeMustNotHaveInstallments()";
    }
    void amountsAndInstalmentsTheFormRefuses() {
        QFETCH(int, type);
        QFETCH(QString, amount);
        QFETCH(QString, installments);
        QFETCH(bool, recurring);
        QFETCH(QString, failure);
        FormFixture f;
        TransactionForm form = f.form(static_cast<TxType>(type), amount.toStdString());
        // Every row gets the card, even the expense rows, and those must still fail on the amount.
        form.card = "Visa";
        form.installments = installments.toStdString();
        form.recurring = recurring;
        QCOMPARE(QString::fromStdString(failureOf(f.submit(form))), failure);
        // A refused form must leave no trace, neither a transaction nor a recurring charge.
        QCOMPARE(f.rows("transactions"), 0u);
        QCOMPARE(f.rows("recurring"), 0u);
    }

    // The four submissions share one ledger, so the row counts below add up from one step to the
    // next.
    void routingToTheRecordingOperations() {
        FormFixture f;
        // 12.5 records 12.50 through call.
        TransactionForm expense = f.form(TxType::expense, " 12.5 ");
        expense.account = "Banco";
        QCOMPARE(failureOf(f.submit(expense)), "success");
        // Money counts cents here, so 1250 is 12.50. The blanks around the typed amount are
        // ignored.
        QCOMPARE(f.transactions().front().amount, Money(1250));
        // The account started with 1000.00, and 1000.00 - 12.50 = 987.50.
        QCOMPARE(f.account("Banco").balance, Money::fromDouble(987.50));

        // 1 instalment: one ordinary card charge.
        TransactionForm single = f.form(TxType::creditCharge, "30");
        single.card = "Visa";
        single.installments = "1";
        QCOMPARE(failureOf(f.submit(single)), "success");
        QCOMPARE(f.rows("recurring"), 0u);

        // 3 instalments with no card: one ordinary charge through call.
        TransactionForm noCard = f.form(TxType::creditCharge, "30");
        noCard.installments = "3";
        QCOMPARE(failureOf(f.submit(noCard)), "success");
        QCOMPARE(f.rows("recurring"), 0u);
        // The expense, the single charge and this one make three rows.
        QCOMPARE(f.rows("transactions"), 3u);

        // 3 instalments with a card: a plan of three, its first instalment posted.
        TransactionForm plan = f.form(TxType::creditCharge, "90");
        plan.card = "Visa";
        plan.installments = "3";
        QCOMPARE(failureOf(f.submit(plan)), "success");
        const auto charges = f.job([&] { return f.container->recurringChargeRepositoryProvider().getAll(); });
        QCOMPARE(charges.size(), 1u);
        QCOMPARE(charges[0].type, RecurringType::installment);
        const auto all = f.transactions();
        // Of all the stored transactions, only one posted from a plan carries a recurringId, which
        // tells it from the three ordinary ones.
        const auto posted = std::find_if(all.begin(), all.end(), [](const Transaction& t) { return t.recurringId.has_value(); });
        QVERIFY(posted != all.end());
        // The amount typed is the total of the purchase: 90 over 3 instalments posts 30 each time.
        QCOMPARE(posted->amount, Money::fromDouble(30));
    }

    void recurringExpenseInManualMode() {
        FormFixture f;
        TransactionForm form = f.form(TxType::expense, "15");
        form.account = "Banco";
        form.recurring = true;
        form.automatic = false;
        // Replaces the clock's date, to show that the start date of the charge is taken from the
        // form.
        form.date = DateOnly(2025, 3, 2);
        QCOMPARE(failureOf(f.submit(form)), "success");
        const auto charges = f.job([&] { return f.container->recurringChargeRepositoryProvider().getAll(); });
        QCOMPARE(charges.size(), 1u);
        QCOMPARE(charges[0].type, RecurringType::fixed);
        QCOMPARE(charges[0].automatic, false);
        QCOMPARE(charges[0].startDate, DateOnly(2025, 3, 2));
    }

    // Values chosen under a type the form no longer shows are still sent.
    void hiddenSelectionsAreSent() {
        FormFixture f;
        AddTransactionViewModel vm;
        vm.setContext(f.context.get());
        vm.setType(AddTransactionViewModel::Type::CreditCharge);
        vm.setCard("Visa");
        // Changing the type hides the card field but does not clear its value, so the form now
        // holds both a card and an account.
        vm.setType(AddTransactionViewModel::Type::Expense);
        vm.setAccount("Banco");
        vm.setRecurring(true);
        vm.setAmount("10");
        QCOMPARE(vm.form().card, std::optional<std::string>("Visa"));
        QVERIFY(!vm.showsCard());
        // The spy must exist before save, or a notice sent early would be missed.
        QSignalSpy notices(&vm, &AddTransactionViewModel::notice);
        vm.save();
        QTRY_COMPARE(notices.count(), 1);
        // The refusal shows that the hidden card really reached the ledger operation; had it been
        // dropped, the expense would have been recorded.
        QCOMPARE(notices[0][0].toString(), QString::fromStdString(DomainFailure::cardAndAccountBothProvided().message()));
        QCOMPARE(vm.amount(), "10");  // the form keeps its values
        QCOMPARE(vm.card(), "Visa");
    }

    // The names in each row follow the order in which the test below collects them, not the order
    // of the fields on the screen.
    void fieldsFollowTheType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("expense") << int(AddTransactionViewModel::Type::Expense) << "category account recurring";
        QTest::newRow("income") << int(AddTransactionViewModel::Type::Income) << "category account";
        QTest::newRow("card charge") << int(AddTransactionViewModel::Type::CreditCharge)
                                     << "category card installments recurring";
        QTest::newRow("card payment") << int(AddTransactionViewModel::Type::CreditPayment) << "category account card";
        QTest::newRow("transfer") << int(AddTransactionViewModel::Type::Transfer) << "transfer";
    }
    void fieldsFollowTheType() {
        QFETCH(int, type);
        QFETCH(QString, shown);
        AddTransactionViewModel vm;
        vm.setType(static_cast<AddTransactionViewModel::Type>(type));
        QStringList fields;
        if (vm.showsTransferAccounts()) fields << "transfer";
        if (vm.showsCategory()) fields << "category";
        if (vm.showsAccount()) fields << "account";
        if (vm.showsCard()) fields << "card";
        if (vm.showsInstallments()) fields << "installments";
        if (vm.showsRecurring()) fields << "recurring";
        QCOMPARE(fields.join(' '), shown);
        // The choice between automatic and manual stays hidden until the entry is marked as
        // recurring.
        QVERIFY(!vm.showsMode());
        vm.setRecurring(true);
        // With the flag set, the mode shows for an expense or a card charge. For the other three
        // types it stays hidden although the flag is on.
        QCOMPARE(vm.showsMode(), vm.showsRecurring());
    }

    void aSaveResetsTheForm() {
        FormFixture f;
        // The clock is set before the view model gets its context, because the default date
        // checked below comes from it.
        f.clock->set(testing::noonOf(DateOnly(2025, 3, 5)), DateOnly(2025, 3, 5));
        AddTransactionViewModel vm;
        vm.setContext(f.context.get());
        QCOMPARE(vm.dateText(), "05/03/2025");
        // The names are loaded in the background, so the test waits for them before it picks one.
        QTRY_COMPARE(vm.accountNames(), QStringList({"Banco"}));
        QTRY_COMPARE(vm.cardNames(), QStringList({"Visa"}));
        vm.setType(AddTransactionViewModel::Type::Income);
        vm.setAmount("200");
        vm.setDescription("sueldo");
        vm.setCategory("salary");
        vm.setAccount("Banco");
        // An earlier day than the clock's, so the stored date and the reset date can be told
        // apart.
        vm.setDate(QDate(2025, 2, 28));
        QSignalSpy notices(&vm, &AddTransactionViewModel::notice);
        vm.save();
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), "Registrado ✓");
        QCOMPARE(f.transactions().front().date, DateOnly(2025, 2, 28));
        // Income adds to the balance: 1000 + 200 = 1200.
        QCOMPARE(f.account("Banco").balance, Money::fromDouble(1200));

        // After a successful save each field returns to its default, and the date to the clock's
        // today instead of the day just used. A refused save keeps the values, as
        // hiddenSelectionsAreSent checks.
        QCOMPARE(vm.type(), AddTransactionViewModel::Type::Expense);
        QCOMPARE(vm.category(), "food");
        QCOMPARE(vm.dateText(), "05/03/2025");
        QCOMPARE(vm.amount(), "");
        QCOMPARE(vm.description(), "");
        QCOMPARE(vm.installments(), "");
        QCOMPARE(vm.account(), "");
        QVERIFY(!vm.recurring());
        QVERIFY(vm.automatic());
    }

    void categoryKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // Letters are lowered and a blank becomes an underscore, but an accented letter is
        // removed, not replaced by its plain form: "Café" gives "caf".
        QTest::newRow("accents dropped") << "Café Diario" << "caf_diario";
        QTest::newRow("runs of spaces, trimmed") << "  Viajes \t de   Trabajo " << "viajes_de_trabajo";
        QTest::newRow("digits kept") << "Gym 24H" << "gym_24h";
        // With no usable character left the key is empty, which addCategory later refuses.
        QTest::newRow("only punctuation") << "¿¡!?" << "";
    }
    void categoryKeys() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(categoryKeyFromName(name), key);
    }

    void inlineCategoryCreation() {
        FormFixture f;
        CategoryChoices choices;
        choices.setContext(f.context.get());
        // The seeded categories make 14 choices, the base for the counts that follow.
        QTRY_COMPARE(testing::rowMaps(choices.entries()).size(), 14);
        QCOMPARE(testing::rowMaps(choices.entries())[0].toMap().value("text").toString().endsWith(" Cobro préstamo"), true);
        QSignalSpy added(&choices, &CategoryChoices::added);
        QSignalSpy failed(&choices, &CategoryChoices::failed);

        choices.addCategory(" Café Diario ", CategoryChoices::Applies::Expense, "☕");
        QTRY_COMPARE(added.count(), 1);
        QCOMPARE(added[0][0].toString(), "caf_diario");
        // The list picks up the new category by itself; the test never asks for a reload.
        QTRY_COMPARE(testing::rowMaps(choices.entries()).size(), 15);
        const auto stored = f.job([&] { return f.container->categoryRepositoryProvider().getAll(); });
        const auto it = std::find_if(stored.begin(), stored.end(), [](const Category& c) { return c.key == "caf_diario"; });
        QVERIFY(it != stored.end());
        // The label loses its outer blanks but keeps its accent and capitals, unlike the key.
        QCOMPARE(it->label, "Café Diario");
        // addCategory takes no colour, so this is the one given to categories created here.
        QCOMPARE(it->color, "#64748b");
        QCOMPARE(it->icon, "☕");
        QCOMPARE(it->type, CategoryType::expense);

        choices.addCategory("café diario", CategoryChoices::Applies::Both, "🍔");  // the same key
        QTRY_COMPARE(failed.count(), 1);
        // The spelling differs from the first name, yet both reduce to caf_diario, and it is the
        // key that must be unique.
        QCOMPARE(failed[0][0].toString(), QString::fromStdString(DomainFailure::duplicateKey("caf_diario").message()));
        choices.addCategory("¿¡!?", CategoryChoices::Applies::Both, "🍔");
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(failed[1][0].toString(), QString::fromStdString(DomainFailure::requiredField("key").message()));
        choices.addCategory("   ", CategoryChoices::Applies::Both, "🍔");  // blank: nothing happens
        // Here no signal is expected, so there is nothing to wait for; the short pause gives a
        // wrong one time to arrive.
        QTest::qWait(50);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(added.count(), 1);
        // Only the first call stored anything: 14 + 1 = 15.
        QCOMPARE(f.job([&] { return f.container->categoryRepositoryProvider().getAll().size(); }), 15u);
    }
};

}  // namespace lumarest

// The test class is declared in this source file, so its moc code has to be included below, after
// the full class definition.
QTEST_MAIN(lumarest::AddTransactionTest)
#include "add_transaction_test.moc"
