/*
 * Runs the recurring charges and instalment history view models against a ledger that each case
 * creates for itself. A case stores what it needs through the use cases, binds a view model and
 * waits for its rows, then acts and checks both what is shown and what was stored. Work on the
 * ledger goes through `job`, while the view models report back later through signals and row
 * changes, which is why most checks wait. The texts for a single charge are checked first, without
 * a ledger.
 */
#include <QSignalSpy>
#include <QtTest>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "presentation/features/installment_history/installment_history_view_model.h"
#include "presentation/features/recurring/recurring_charge_text.h"
#include "presentation/features/recurring/recurring_charges_view_model.h"
#include "support/row_maps.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ViewModelLedger;

// Nearly every case starts from these two names. `Money` counts cents, so the card's limit and the
// account's balance are both $1000.00, and `applyNowShowsARefusal` depends on that balance being
// smaller than its charge.
void addCardAndAccount(ViewModelLedger& ledger) {
    ledger.job([&] {
        ledger.container->addCardUseCaseProvider().call(
            {.name = "Visa", .limit = Money(100000), .color = "#00d4a8", .cutoffDay = 15, .paymentDueDay = 5},
            ledger.newId);
        return ledger.container->addAccountUseCaseProvider().call(
            {.name = "Banco", .balance = Money(100000), .color = "#10b981"}, ledger.newId);
    });
}

// The data rows say only whether the charge is a plan; the form wants the kind.
ChargeKind::Kind kindOf(bool installment) { return installment ? ChargeKind::Installment : ChargeKind::Fixed; }

// Reads the repository and not the view model's rows, so a check on it proves what was saved.
std::vector<RecurringCharge> storedCharges(ViewModelLedger& ledger) {
    return ledger.job([&] { return ledger.container->recurringChargeRepositoryProvider().getAll(); });
}

// An instalment plan of $50.00 a month on the card. A charge keeps the instalments that remain,
// while the screen shows the ones paid: `plan(6, 2)` reads "4 de 6", since 6 - 2 = 4.
RecurringCharge plan(int total, std::optional<int> remaining) {
    RecurringCharge charge;
    charge.type = RecurringType::installment;
    charge.description = "Laptop";
    charge.monthlyAmount = Money(5000);
    charge.card = "Visa";
    charge.totalInstallments = total;
    charge.remainingInstallments = remaining;
    return charge;
}

}  // namespace

// View models are declared after the ledger they are bound to, so they are destroyed before it.
class RecurringViewModelsTest : public QObject {
    Q_OBJECT

private slots:
    void howAChargeReads() {
        QCOMPARE(chargeAmountLine(plan(6, 2)), QString("4 de 6 pagadas · $50.00/cuota"));
        QCOMPARE(chargeAmountLine(plan(6, 6)), QString("0 de 6 pagadas · $50.00/cuota"));
        QCOMPARE(chargeTitle(plan(6, 2)), QString("📦 Laptop"));
        QCOMPARE(chargeOrigin(plan(6, 2)), QString("💳 Visa"));

        RecurringCharge fixed;
        fixed.description = "Gimnasio";
        fixed.monthlyAmount = Money(3000);
        // The frequency does not alter the text: an annual charge still shows its monthly amount,
        // $30.00/mes.
        fixed.frequency = RecurringFrequency::annual;
        fixed.account = "Banco";
        QCOMPARE(chargeTitle(fixed), QString("🔁 Gimnasio"));
        QCOMPARE(chargeAmountLine(fixed), QString("$30.00/mes fijo"));
        QCOMPARE(chargeOrigin(fixed), QString("🏦 Banco"));
        // With neither card nor account the origin is just the icon and a space.
        fixed.account.reset();
        QCOMPARE(chargeOrigin(fixed), QString("🏦 "));
    }

    void formRefusalsAreNoticesAndStoreNothing_data() {
        QTest::addColumn<bool>("installment");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("expected");
        // The domain's own messages are used, so these rows also check that the view model passes
        // a refusal on unchanged.
        const QString both = QString::fromStdString(DomainFailure::cardAndAccountBothProvided().message());
        const QString neither = QString::fromStdString(DomainFailure::cardOrAccountRequired().message());
        const QString paidTooMany = QString::fromStdString(DomainFailure::paidInstallmentsNotLessThanTotal().message());
        QTest::newRow("amount abc") << false << "fun" << "abc" << "" << "" << "Visa" << "" << "Monto inválido";
        QTest::newRow("amount zero") << false << "fun" << "0" << "" << "" << "Visa" << "" << "Monto inválido";
        QTest::newRow("no category") << false << "" << "12" << "" << "" << "Visa" << "" << "Selecciona una categoría";
        QTest::newRow("card and account") << false << "fun" << "12" << "" << "" << "Visa" << "Banco" << both;
        QTest::newRow("neither") << false << "fun" << "12" << "" << "" << "" << "" << neither;
        // A plan can only be on a card. The account given is dropped, so the refusal is the same
        // as when neither is given.
        QTest::newRow("plan on an account") << true << "tech" << "50" << "6" << "" << "" << "Banco" << neither;
        // Paid must be less than the total: 6 of 6 would leave nothing to charge.
        QTest::newRow("paid all") << true << "tech" << "50" << "6" << "6" << "Visa" << "" << paidTooMany;
    }
    void formRefusalsAreNoticesAndStoreNothing() {
        QFETCH(bool, installment);
        QFETCH(QString, category);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(QString, paid);
        QFETCH(QString, card);
        QFETCH(QString, account);
        QFETCH(QString, expected);
        ViewModelLedger ledger;
        addCardAndAccount(ledger);
        RecurringChargesViewModel charges;
        QVERIFY(testing::bindAndLoad(charges, ledger));
        // The spaces for total and paid are empty for fixed charges. The refusal must come as a
        // notice, and the store is read afterwards to show that nothing was kept.
        QCOMPARE(testing::nextNotice(charges, [&] {
                     charges.addCharge(kindOf(installment), "Cargo", category, amount, 0, total, paid, card, account,
                                      ChargeMode::Automatic);
                 }),
                 expected);
        QVERIFY(storedCharges(ledger).empty());
    }

    void addingAsksToPostOnlyWhenNothingWasPaid_data() {
        QTest::addColumn<bool>("installment");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("question");
        QTest::newRow("fixed") << false << "" << "¿Registrar el cargo de este mes?";
        QTest::newRow("plan, none paid") << true << "" << "¿Registrar la cuota de este mes?";
        // "0" and an empty field mean the same: nothing paid yet, so this month's instalment is
        // offered.
        QTest::newRow("plan, paid 0") << true << "0" << "¿Registrar la cuota de este mes?";
        // With instalments already paid the charge is added without a question, and the empty text
        // says so.
        QTest::newRow("plan, 2 paid") << true << "2" << "";
    }
    void addingAsksToPostOnlyWhenNothingWasPaid() {
        QFETCH(bool, installment);
        QFETCH(QString, paid);
        QFETCH(QString, question);
        ViewModelLedger ledger;
        addCardAndAccount(ledger);
        RecurringChargesViewModel charges;
        QVERIFY(testing::bindAndLoad(charges, ledger));
        QSignalSpy added(&charges, &RecurringChargesViewModel::chargeAdded);
        // The frequency and the account a plan hides are still sent; the plan drops the account.
        charges.addCharge(kindOf(installment), " Laptop ", "tech", "50", 2, "6", paid, "Visa", installment ? "Banco" : "",
                          ChargeMode::Manual);
        // The signal carries the new charge's id and then the question. The id is compared with
        // the stored one below, because a yes to the question has to post that very charge.
        QVERIFY(added.wait(5000));
        QCOMPARE(added.first().at(1).toString(), question);
        const auto stored = storedCharges(ledger);
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored.front().description, std::string("Laptop"));
        QCOMPARE(stored.front().account, std::optional<std::string>());
        QCOMPARE(stored.front().frequency, installment ? RecurringFrequency::monthly : RecurringFrequency::semiannual);
        QCOMPARE(added.first().at(0).toString(), QString::fromStdString(stored.front().id));
    }

    void applyNowIsOfferedForManualChargesAndPosts() {
        ViewModelLedger ledger;
        addCardAndAccount(ledger);
        ledger.job([&] {
            auto& add = ledger.container->addRecurringChargeUseCaseProvider();
            add.call({.description = "Netflix", .category = "fun", .monthlyAmount = Money(1299), .automatic = true,
                      .card = "Visa"},
                     ledger.newId);
            return add.call({.type = RecurringType::installment, .description = "Laptop", .category = "tech",
                             .monthlyAmount = Money(5000), .automatic = false, .card = "Visa", .totalInstallments = 6,
                             .paidInstallments = 3},
                            ledger.newId);
        });
        RecurringChargesViewModel charges;
        QVERIFY(testing::bindAndLoad(charges, ledger));
        // Must hold before the rows are read by position: the list fills in the background, and
        // `at(1)` needs two rows.
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(charges.charges()).size() == 2; }, 5000));
        QVERIFY(!testing::rowMaps(charges.charges()).at(0).toMap().value("manual").toBool());
        QCOMPARE(testing::rowMaps(charges.charges()).at(0).toMap().value("mode").toString(), "Automático");
        const QVariantMap manual = testing::rowMaps(charges.charges()).at(1).toMap();
        QVERIFY(manual.value("manual").toBool());
        QCOMPARE(manual.value("mode").toString(), "Manual");
        QCOMPARE(manual.value("amountLine").toString(), "3 de 6 pagadas · $50.00/cuota");
        QCOMPARE(charges.cardNames(), QStringList({"Visa"}));
        QCOMPARE(charges.accountNames(), QStringList({"Banco"}));

        // `manual` is a copy, so its "3 de 6" stays as it was. The wait reads the rows anew until
        // posting one instalment turns them into "4 de 6".
        charges.applyNow(manual.value("chargeId").toString());
        QVERIFY(QTest::qWaitFor(
            [&] { return testing::rowMaps(charges.charges()).at(1).toMap().value("amountLine").toString() == "4 de 6 pagadas · $50.00/cuota"; },
            5000));

        // The id taken from the earlier copy still names the charge after it was posted.
        charges.removeCharge(manual.value("chargeId").toString());
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(charges.charges()).size() == 1; }, 5000));
    }

    void applyNowShowsARefusal() {
        ViewModelLedger ledger;
        addCardAndAccount(ledger);
        const RecurringCharge rent = ledger.job([&] {
            // The charge of $5000.00 is accepted although the account holds $1000.00: the balance
            // matters only when it is posted. `value()` gives the stored charge, whose id is
            // needed below.
            return ledger.container->addRecurringChargeUseCaseProvider()
                .call({.description = "Renta", .category = "home", .monthlyAmount = Money(500000), .automatic = false,
                       .account = "Banco"},
                      ledger.newId)
                .value();
        });
        RecurringChargesViewModel charges;
        QVERIFY(testing::bindAndLoad(charges, ledger));
        // The refusal's text is built from the account's id, not its name, so the id is looked up
        // first.
        const std::string accountId = ledger.job([&] { return ledger.container->accountRepositoryProvider().findByIdOrName("Banco")->id; });
        QCOMPARE(testing::nextNotice(charges, [&] { charges.applyNow(QString::fromStdString(rent.id)); }),
                 QString::fromStdString(DomainFailure::insufficientBalance(accountId).message()));
        // A refused charge leaves no movement behind.
        QVERIFY(ledger.job([&] { return ledger.container->transactionRepositoryProvider().getAll(); }).empty());
    }

    void historyEntries() {
        ViewModelLedger ledger;
        addCardAndAccount(ledger);
        InstallmentHistoryViewModel history;
        QVERIFY(testing::bindAndLoad(history, ledger));
        // The view model is bound while there is no history, so the entry below can only appear by
        // following the ledger.
        QVERIFY(testing::rowMaps(history.entries()).isEmpty());

        // The last instalment archives the plan.
        ledger.job([&] {
            // Five of six instalments are already paid, so a single posting finishes the plan. Its
            // date, the 7th of March 2025, becomes the last payment shown.
            const auto stored = ledger.container->addRecurringChargeUseCaseProvider().call(
                {.type = RecurringType::installment, .description = "Laptop", .category = "tech",
                 .monthlyAmount = Money(5000), .card = "Visa", .totalInstallments = 6, .paidInstallments = 5},
                ledger.newId);
            return ledger.container->applyRecurringChargeUseCaseProvider().call(stored.value().id, ledger.newId,
                                                                               DateOnly(2025, 3, 7));
        });
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(history.entries()).size() == 1; }, 5000));
        const QVariantMap entry = testing::rowMaps(history.entries()).first().toMap();
        QCOMPARE(entry.value("title").toString(), "✅ Laptop");
        // The total covers the whole plan, 6 × $50.00 = $300.00, including the five instalments
        // that were paid before it was entered and never posted here.
        QCOMPARE(entry.value("subtitle").toString(),
                 "💳 Visa · 6 cuotas de $50.00\nTotal: $300.00 · Último pago: 2025-03-07");
    }
};

}  // namespace lumarest

// An event loop is needed for the waits but no window system, so these cases also run where there
// is no display.
QTEST_GUILESS_MAIN(lumarest::RecurringViewModelsTest)
#include "recurring_view_models_test.moc"
