/*
 * Runs the debts screen's view model against a real ledger. Tests prepare debts and accounts
 * through the container's use cases inside ledger.job, act through the view model, then compare
 * both the texts it shows and what the repository stored. Writes from the view model finish later,
 * so the checks wait for a row, a signal or a notice before reading the store. Money is built from
 * cents here, while the view model takes typed amounts in units: "30" is Money(3000).
 */
#include <QSignalSpy>
#include <QtTest>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/debts/toggle_debt_status_use_case.h"
#include "presentation/features/debts/debts_view_model.h"
#include "support/row_maps.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ViewModelLedger;

// Stores a debt with Ana as the other party and returns its id. The id is rebuilt from the
// ledger's count of ids drawn, so it holds only if the debt's own id was the last one drawn in the
// job.
std::string addDebt(ViewModelLedger& ledger, const std::string& name, Money amount, DebtType type) {
    ledger.job([&] {
        return ledger.container->addDebtUseCaseProvider().call(
            {.name = name, .debtorName = "Ana", .description = "", .amount = amount, .debtType = type}, ledger.newId);
    });
    return "id-" + std::to_string(ledger.idsDrawn);
}

void addAccount(ViewModelLedger& ledger, const std::string& name, Money balance) {
    ledger.job([&] {
        return ledger.container->addAccountUseCaseProvider().call({.name = name, .balance = balance, .color = "#10b981"},
                                                                 ledger.newId);
    });
}

// Reads the repository directly, so a check does not depend on the view model having refreshed.
// The result is dereferenced unchecked: the id must exist.
Debt storedDebt(ViewModelLedger& ledger, const std::string& id) {
    return ledger.job([&] { return *ledger.container->debtRepositoryProvider().findById(id); });
}

// Searches only the rows now shown, which depend on the open or closed filter. A debt not listed
// gives an empty map whose fields read as empty text, so a waiting condition simply stays false.
QVariantMap rowOf(DebtsViewModel& debts, const QString& id) {
    for (const QVariant& row : testing::rowMaps(debts.debts()))
        if (row.toMap().value("debtId").toString() == id) return row.toMap();
    return {};
}

}  // namespace

// Each test makes its own ledger before its view models, so the models are destroyed first.
class DebtsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDebts() {
        ViewModelLedger ledger;
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QVERIFY(!debts.hasDebts());
        QVERIFY(testing::rowMaps(debts.debts()).isEmpty());
        QCOMPARE(debts.emptyText(), "Sin deudas activas");
        // The filter takes effect at once, so the text is read without waiting.
        debts.setShowClosed(true);
        QCOMPARE(debts.emptyText(), "Sin deudas cerradas");
    }

    void summaryAndPartsFollowTheStatus() {
        ViewModelLedger ledger;
        // A contra debt is owed by the user and a favor debt is owed to the user; the two totals
        // are kept apart and never netted.
        const QString owed = QString::fromStdString(addDebt(ledger, "Préstamo", Money(10000), DebtType::contra));
        const QString lent = QString::fromStdString(addDebt(ledger, "Cena", Money(4000), DebtType::favor));
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(debts.debts()).size() == 2; }, 5000));
        QVERIFY(debts.hasDebts());
        QCOMPARE(debts.owedByMeText(), "$100.00");
        QCOMPARE(debts.owedToMeText(), "$40.00");

        // Once paid, the debt leaves both the active list and its total, so 100.00 drops to 0.00
        // while the other debt stays.
        debts.toggleStatus(owed);
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(debts.debts()).size() == 1; }, 5000));
        QCOMPARE(debts.owedByMeText(), "$0.00");
        QCOMPARE(testing::rowMaps(debts.debts()).first().toMap().value("debtId").toString(), lent);
        debts.setShowClosed(true);
        QCOMPARE(rowOf(debts, owed).value("statusChip").toString(), "✓ Pagada");

        // The filter outlives the screen.
        DebtsViewModel reopened;
        QVERIFY(testing::bindAndLoad(reopened, ledger));
        // Nothing was set on this second view model, so the value must come from state kept
        // outside the first one.
        QVERIFY(reopened.showClosed());
    }

    void whatEachDebtOffers_data() {
        // The type travels as an int and is cast back in the test, which avoids registering the
        // enum as a metatype.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("statusButton");
        QTest::addColumn<QString>("settle");
        QTest::addColumn<QString>("settleButton");
        QTest::addColumn<QString>("counterpart");
        QTest::newRow("pending contra") << int(DebtType::contra) << false << "✓ Marcar pagada" << "pay"
                                        << "💸 Registrar pago" << "💳 Debo a: Ana";
        QTest::newRow("pending favor") << int(DebtType::favor) << false << "✓ Marcar pagada" << "collect"
                                       << "💰 Registrar cobro" << "💰 Me debe: Ana";
        // A paid debt offers reopening but no settling: the action and its button text are both
        // empty.
        QTest::newRow("paid contra") << int(DebtType::contra) << true << "↶ Reabrir" << "" << "" << "💳 Debo a: Ana";
        QTest::newRow("paid favor") << int(DebtType::favor) << true << "↶ Reabrir" << "" << "" << "💰 Me debe: Ana";
    }
    void whatEachDebtOffers() {
        QFETCH(int, type);
        QFETCH(bool, paid);
        QFETCH(QString, statusButton);
        QFETCH(QString, settle);
        QFETCH(QString, settleButton);
        QFETCH(QString, counterpart);
        ViewModelLedger ledger;
        const std::string id = addDebt(ledger, "Deuda", Money(5000), static_cast<DebtType>(type));
        // Toggled in the ledger before the view model exists, so its first load already sees the
        // final status.
        if (paid) ledger.job([&] { return ledger.container->toggleDebtStatusUseCaseProvider().call(id); });
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        // The filter follows the status, otherwise a paid debt would not be among the rows and the
        // wait below would run out.
        debts.setShowClosed(paid);
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(debts.debts()).size() == 1; }, 5000));
        const QVariantMap row = testing::rowMaps(debts.debts()).first().toMap();
        QCOMPARE(row.value("statusButton").toString(), statusButton);
        QCOMPARE(row.value("settle").toString(), settle);
        QCOMPARE(row.value("settleButton").toString(), settleButton);
        QCOMPARE(row.value("counterpart").toString(), counterpart);
        QCOMPARE(row.value("statusChip").toString(), paid ? "✓ Pagada" : "Pendiente");
    }

    void settlingFromThePanel() {
        ViewModelLedger ledger;
        addAccount(ledger, "Banco", Money(5000));
        const QString id = QString::fromStdString(addDebt(ledger, "Préstamo", Money(10000), DebtType::contra));
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QVERIFY(QTest::qWaitFor([&] { return debts.accountNames() == QStringList({"Banco"}); }, 5000));

        const QString required = "Cuenta y monto válidos requeridos";
        // A missing account, a zero amount and unreadable text are all refused with the same
        // notice.
        QCOMPARE(testing::nextNotice(debts, [&] { debts.settle(id, "", "30"); }), required);
        QCOMPARE(testing::nextNotice(debts, [&] { debts.settle(id, "Banco", "0"); }), required);
        QCOMPARE(testing::nextNotice(debts, [&] { debts.settle(id, "Banco", "abc"); }), required);
        // The failure's message is built from the account's id, while the view model was given its
        // name, so the id is looked up here.
        const std::string accountId =
            ledger.job([&] { return ledger.container->accountRepositoryProvider().findByIdOrName("Banco")->id; });
        QSignalSpy settled(&debts, &DebtsViewModel::settled);
        // 60.00 is within the debt of 100.00 but above the 50.00 in the account: the balance is
        // what stops it, and the debt must stay whole.
        QCOMPARE(testing::nextNotice(debts, [&] { debts.settle(id, "Banco", "60"); }),
                 QString::fromStdString(DomainFailure::insufficientBalance(accountId).message()));
        QCOMPARE(settled.count(), 0);
        QCOMPARE(storedDebt(ledger, id.toStdString()).amount, Money(10000));

        debts.settle(id, "Banco", "30");
        // wait() sees only signals emitted after it starts, so this relies on settle() finishing
        // asynchronously.
        QVERIFY(settled.wait(5000));
        QCOMPARE(settled.first().at(0).toString(), id);
        // A partial payment reduces the debt: 10000 - 3000 = 7000 cents.
        QCOMPARE(storedDebt(ledger, id.toStdString()).amount, Money(7000));
        QVERIFY(QTest::qWaitFor([&] { return rowOf(debts, id).value("amountText").toString() == "$70.00"; }, 5000));
    }

    void collectingGoesIntoTheAccount() {
        ViewModelLedger ledger;
        // Starts overdrawn to show that collecting needs no balance: -500 + 4000 = 3500.
        addAccount(ledger, "Banco", Money(-500));
        const QString id = QString::fromStdString(addDebt(ledger, "Cena", Money(4000), DebtType::favor));
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QSignalSpy settled(&debts, &DebtsViewModel::settled);
        debts.settle(id, "Banco", "40");
        QVERIFY(settled.wait(5000));
        // Collecting the full 40.00 closes the debt by itself, with no separate change of status.
        QCOMPARE(storedDebt(ledger, id.toStdString()).status, DebtStatus::paid);
        QCOMPARE(ledger.job([&] { return ledger.container->accountRepositoryProvider().findByIdOrName("Banco")->balance; }),
                 Money(3500));
    }

    void amountEditor() {
        ViewModelLedger ledger;
        const QString id = QString::fromStdString(addDebt(ledger, "Préstamo", Money(10000), DebtType::contra));
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(debts.debts()).size() == 1; }, 5000));
        // The editor's text has no currency sign, so it can be typed over and read back as a
        // number.
        QCOMPARE(rowOf(debts, id).value("amountEdit").toString(), "100.00");

        // Unreadable text is refused through the return value. A negative number can be read, so
        // its refusal arrives as a notice instead.
        QVERIFY(!debts.editAmount(id, "abc"));
        QCOMPARE(testing::nextNotice(debts, [&] { debts.editAmount(id, "-5"); }),
                 QString::fromStdString(DomainFailure::invalidAmount().message()));
        QCOMPARE(storedDebt(ledger, id.toStdString()).amount, Money(10000));
        // Zero is a valid edit. Unlike a full settlement it does not close the debt, which stays
        // pending.
        QVERIFY(debts.editAmount(id, "0"));
        QVERIFY(QTest::qWaitFor([&] { return rowOf(debts, id).value("amountText").toString() == "$0.00"; }, 5000));
        QCOMPARE(storedDebt(ledger, id.toStdString()).status, DebtStatus::pending);
    }

    void addDebtForm() {
        ViewModelLedger ledger;
        DebtsViewModel debts;
        QVERIFY(testing::bindAndLoad(debts, ledger));
        QCOMPARE(testing::nextNotice(debts, [&] { debts.addDebt("Préstamo", "Ana", "", "abc", DebtDirection::OwedByMe); }),
                 QString::fromStdString(DomainFailure::invalidAmount().message()));
        // A name made only of spaces counts as missing, so it is trimmed before the check.
        QCOMPARE(testing::nextNotice(debts, [&] { debts.addDebt("  ", "", "", "10", DebtDirection::OwedByMe); }),
                 QString::fromStdString(DomainFailure::requiredField("name").message()));

        QSignalSpy added(&debts, &DebtsViewModel::debtAdded);
        // Texts are stored without their outer spaces, 25.5 becomes 2550 cents, and OwedToMe is
        // stored as a favor debt.
        debts.addDebt(" Cena ", " Luis ", " del viernes ", "25.5", DebtDirection::OwedToMe);
        QVERIFY(added.wait(5000));
        const auto stored = ledger.job([&] { return ledger.container->debtRepositoryProvider().getAll(); });
        // Exactly one debt: the two refused attempts above stored nothing.
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored.front().name, std::string("Cena"));
        QCOMPARE(stored.front().debtorName, std::string("Luis"));
        QCOMPARE(stored.front().description, std::string("del viernes"));
        QCOMPARE(stored.front().amount, Money(2550));
        QCOMPARE(stored.front().debtType, DebtType::favor);
    }
};

}  // namespace lumarest

// Runs on a QCoreApplication, without a GUI; the event loop it provides is still needed by the
// waits and spies.
QTEST_GUILESS_MAIN(lumarest::DebtsViewModelTest)
#include "debts_view_model_test.moc"
