// The import screen's view model over a real ledger file and the statement
// samples of the import core: preview, choices, rules, import, undo, and
// files that cannot be imported.

#include <QSignalSpy>
#include <QtTest>

#include <fstream>

#include "application/import/statement_import_service.h"
#include "core/import/import_samples.h"
#include "presentation/features/dashboard/dashboard_view_model.h"
#include "presentation/features/import/import_view_model.h"
#include "screen_fixture.h"
#include "support/row_maps.h"

namespace lumarest {

using testing::ScreenFixture;
using testing::rowMaps;
using testing::samplePath;

namespace {

// Gives the full path of a statement sample as the text `openFile` takes.
QString sample(const std::string& name) { return QString::fromStdString(samplePath(name).string()); }

// Reads one role from every row as text, so a whole column compares with a list of strings in one
// check. Booleans come out as "true" or "false", numbers as digits, and a role the row does not
// have as an empty text.
QStringList column(const QVariantList& rows, const char* role) {
    QStringList values;
    for (const QVariant& row : rows) values << row.toMap().value(role).toString();
    return values;
}

// Copies one row as it stands now. A map taken before a new preview keeps the old values, so the
// cases call this again after each change.
QVariantMap lineRow(ImportViewModel& vm, int index) { return vm.lines()->get(index); }

// Waits until the preview settles: nothing running and the newest preview shown.
bool settled(ImportViewModel& vm) {
    // Fits only the first file of a case: rows left from an earlier preview would satisfy it at
    // once, and a file that yields no rows would run into the 5 s limit. Later changes go through
    // `repreview`.
    return QTest::qWaitFor([&] { return !vm.busy() && vm.lines()->count() > 0; }, 5000);
}

// Calls `action` and waits for the preview it asks for.
void repreview(ImportViewModel& vm, const std::function<void()>& action) {
    // The spy must exist before `action` runs, because the signal may come during the call itself.
    // In that case waiting for another one would time out, hence the check for an empty spy first.
    QSignalSpy changed(&vm, &ImportViewModel::previewChanged);
    action();
    if (changed.isEmpty()) QVERIFY(changed.wait(5000));
}

// Puts a file in the fixture's folder and returns its path. Binary mode keeps the bytes as given,
// line ends included, and the temporary stream closes at the end of its statement, so the file is
// complete before anything opens it.
QString write(ScreenFixture& f, const std::string& name, const std::string& bytes) {
    const auto path = f.dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return QString::fromStdString(path.string());
}

}  // namespace

// Each case builds its own fixture and view model, so no case depends on another. The fixture is
// declared first because the view model holds a plain pointer to its context: locals are destroyed
// in reverse order, so the context outlives its user. The expected texts are the Spanish ones
// shown to the user, and rows are addressed by their position in the sample.
class ImportViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // banco_latin1.csv into «Ahorros», where the supermarket line was typed
    // exactly and the electricity bill by hand a day early.
    void previewsImportsAndUndoesACsvStatement() {
        ScreenFixture f(DateOnly(2025, 3, 29));
        f.seedCategories();
        f.addAccount("Ahorros", 1250);
        f.addAccount("Corriente", 0);
        // Same description, amount and date as the statement's last line, which makes that line
        // "Ya está".
        f.record({.type = TxType::expense, .amount = Money(4510), .description = "SUPERMERCADO DÍA", .category = "food",
                  .date = DateOnly(2025, 3, 28), .account = "Ahorros"});
        // Only the amount agrees with the statement: the text is «Luz» and the date is the 9th,
        // not the 10th. That is enough for "Probable" but not for "Ya está".
        f.record({.type = TxType::expense, .amount = Money(8427), .description = "Luz", .category = "utilities",
                  .date = DateOnly(2025, 3, 9), .account = "Ahorros"});
        DashboardViewModel dashboard;
        dashboard.setContext(f.context.get());
        // 1250.00 - 45.10 - 84.27 = 1120.63. The dashboard loads in the background, so the rows
        // are polled.
        QTRY_COMPARE(column(rowMaps(dashboard.accountRows()), "balanceText"), QStringList({"$1120.63", "$0.00"}));
        // Taken after the two typed movements and before any import, as this is the state the undo
        // at the end must bring back.
        const std::string before = f.ledgerState();

        ImportViewModel vm;
        // One spy serves the whole case. `takeLast` removes the notice it reads, so a later check
        // cannot pass on an earlier message.
        QSignalSpy notices(&vm, &ImportViewModel::notice);
        vm.setContext(f.context.get());
        // A file URL here, plain paths in the other cases: `openFile` takes both.
        vm.openFile(QUrl::fromLocalFile(sample("banco_latin1.csv")).toString());
        QVERIFY(settled(vm));

        QCOMPARE(vm.fileName(), "banco_latin1.csv");
        QCOMPARE(vm.formatText(), "CSV");
        QCOMPARE(vm.targetName(), "Ahorros");  // the first account until the user picks
        QCOMPARE(vm.columnNames().at(2), "Concepto");
        const QVariantList roles = rowMaps(vm.columnRoles());
        QCOMPARE(column(roles, "roleKey"), QStringList({"date", "description", "amount", "debit", "credit", "category", "balance"}));
        // Positions count from 0 and -1 marks a role no column fills. Column 1 of this file has no
        // role, and the amount is a single signed column, so debit and credit stay at -1.
        QCOMPARE(column(roles, "column"), QStringList({"0", "2", "3", "-1", "-1", "-1", "4"}));

        const QVariantList lines = rowMaps(vm.lines());
        QCOMPARE(column(lines, "statusText"),
                 QStringList({"Nuevo", "Nuevo", "Nuevo", "Probable", "Nuevo", "Ya está"}));
        // The status decides what starts included: new lines are in, the probable one is out but
        // can still be ticked, and the stored one is out and locked, as the editable column shows.
        QCOMPARE(column(lines, "included"), QStringList({"true", "true", "true", "false", "true", "false"}));
        QCOMPARE(column(lines, "editable"), QStringList({"true", "true", "true", "true", "true", "false"}));
        QCOMPARE(column(lines, "amountText").at(0), "$2150.00");
        QCOMPARE(column(lines, "dateText").at(3), "2025-03-10");
        QCOMPARE(column(lines, "sourceLine").at(3), "8");
        // The reason names the stored movement the line was matched with, so the user can judge
        // the match.
        QVERIFY2(column(lines, "reason").at(3).contains("«Luz»"), qPrintable(column(lines, "reason").at(3)));
        QVERIFY(!column(lines, "reason").at(5).isEmpty());
        QCOMPARE(vm.countsText(), "Nuevos: 4 · Ya están: 1 · Probables: 1");
        QCOMPARE(vm.importText(), "Importar 4 movimientos");
        QVERIFY(vm.canImport());
        // The bill typed by hand is the statement's: left out, the balances agree.
        QVERIFY(vm.balanceAgrees());
        // The four included lines add up to 943.00, and 1120.63 + 943.00 = 2063.63, the balance
        // the statement gives.
        QCOMPARE(vm.balanceText(), "Saldo según el extracto (2025-03-28): $2063.63. Saldo de la cuenta «Ahorros» tras "
                                   "importar: $2063.63. Coinciden.");

        // Ticking the probable line counts the bill twice: the account would end at 2063.63 -
        // 84.27 = 1979.36, which is the difference the text reports. It is unticked again below
        // because the rest of the case counts on four lines.
        repreview(vm, [&] { vm.setIncluded(3, true); });
        QCOMPARE(vm.importText(), "Importar 5 movimientos");
        QVERIFY(!vm.balanceAgrees());
        QVERIFY2(vm.balanceText().endsWith("No coinciden: difieren en $84.27."), qPrintable(vm.balanceText()));
        repreview(vm, [&] { vm.setIncluded(3, false); });
        QVERIFY(vm.balanceAgrees());

        // A café line moved to «Comida», then remembered: both café lines follow the rule.
        QCOMPARE(lineRow(vm, 1).value("categoryKey").toString(), "other");
        // A category chosen by hand touches that line alone: row 2 has the same kind of
        // description and is still "other" until the rule is saved.
        repreview(vm, [&] { vm.setCategory(1, "food"); });
        QCOMPARE(lineRow(vm, 1).value("categorySourceText").toString(), "elegida");
        QVERIFY(lineRow(vm, 1).value("canRemember").toBool());
        QCOMPARE(lineRow(vm, 1).value("rulePattern").toString(), "CAFÉ");
        QCOMPARE(lineRow(vm, 2).value("categoryKey").toString(), "other");
        vm.rememberCategory(1);
        // Row 2 is the one to poll. Row 1 is already "food" by hand and would prove nothing, while
        // row 2 changes only once the rule has been saved and the preview made again.
        QTRY_COMPARE(lineRow(vm, 2).value("categoryKey").toString(), "food");
        QCOMPARE(lineRow(vm, 1).value("categorySourceText").toString(), "regla «CAFÉ»");
        QCOMPARE(lineRow(vm, 2).value("categorySourceText").toString(), "regla «CAFÉ»");
        // The line's category now comes from the saved rule, so there is nothing left to remember.
        QVERIFY(!lineRow(vm, 1).value("canRemember").toBool());
        QCOMPARE(notices.takeLast().at(0).toString(), "Regla guardada: las descripciones con «CAFÉ» irán a esta categoría");
        // Asks the service itself, to show that exactly one rule was stored and not merely shown.
        const auto rules = f.c().statementImportServiceProvider().rules();
        QCOMPARE(rules.size(), 1u);
        QCOMPARE(rules[0].category, "food");

        QSignalSpy imported(&vm, &ImportViewModel::imported);
        vm.importLines();
        QVERIFY(imported.wait(5000));
        QCOMPARE(imported.at(0).at(0).toString(), "Importados 4 movimientos en «Ahorros»");
        QCOMPARE(vm.progress(), 1.0);
        // The dashboard is never told to reload: it follows the ledger by itself.
        QTRY_COMPARE(column(rowMaps(dashboard.accountRows()), "balanceText"), QStringList({"$2063.63", "$0.00"}));
        // The preview is matched again after the import, so the four new lines join the stored one
        // (1 + 4 = 5) and the same file offers nothing more. The probable line was left out and
        // stays probable.
        QTRY_COMPARE(vm.countsText(), "Nuevos: 0 · Ya están: 5 · Probables: 1");
        QCOMPARE(vm.importText(), "Nada que importar");
        QVERIFY(!vm.canImport());
        QVERIFY(vm.canUndo());
        QCOMPARE(vm.lastImportText(), "Última importación: «banco_latin1.csv» en «Ahorros», 4 movimientos");
        int cafes = 0;
        for (const Transaction& t : f.transactions())
            if (t.description == "CAFÉ LA ESQUINA") cafes += t.category == "food";
        QCOMPARE(cafes, 2);

        vm.undoLastImport();
        QTRY_VERIFY(!vm.canUndo());
        QCOMPARE(notices.takeLast().at(0).toString(), "Deshecha la importación de «banco_latin1.csv»: 4 movimientos borrados");
        QTRY_COMPARE(column(rowMaps(dashboard.accountRows()), "balanceText"), QStringList({"$1120.63", "$0.00"}));
        QTRY_COMPARE(vm.countsText(), "Nuevos: 4 · Ya están: 1 · Probables: 1");
        // The balances alone could agree by chance; the whole ledger state must equal the one
        // taken before the import.
        QCOMPARE(f.ledgerState(), before);

        // With no import left, a second undo answers with a notice. The wait is for a new one,
        // since the undo's own notice was taken above.
        vm.undoLastImport();
        QVERIFY(notices.wait(5000));
        QCOMPARE(notices.takeLast().at(0).toString(), "No hay importaciones para deshacer");
    }

    void badFilesGiveASpanishMessageAndWriteNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // none: the file does not exist
        QTest::addColumn<QString>("message");
        // The length is given because the bytes contain zeros, and without it the text would end
        // at the first one.
        QTest::newRow("a spreadsheet") << "extracto.xlsx" << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
                                       << "El archivo es una hoja de cálculo o un archivo comprimido: guárdalo como CSV "
                                          "y vuelve a importarlo";
        // `QByteArray("")` is empty but not null, so a file of zero bytes is written. The
        // "missing" row passes a null array, and the case then writes no file.
        QTest::newRow("empty") << "vacio.csv" << QByteArray("") << "El archivo está vacío";
        QTest::newRow("a header alone") << "solo.csv" << QByteArray("Fecha,Concepto,Importe\n")
                                        << "El archivo no tiene movimientos: solo un encabezado";
        QTest::newRow("missing") << "no-existe.csv" << QByteArray() << "No se pudo abrir el archivo";
    }
    void badFilesGiveASpanishMessageAndWriteNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Ahorros", 100);
        const std::string before = f.ledgerState();
        ImportViewModel vm;
        vm.setContext(f.context.get());
        // A good file first: a bad one must not leave it showing.
        vm.openFile(sample("debit_credit.csv"));
        QVERIFY(settled(vm));

        const QString path = bytes.isNull() ? QString::fromStdString((f.dir / name.toStdString()).string())
                                            : write(f, name.toStdString(), bytes.toStdString());
        // Created after the good file has settled, so the first notice it holds belongs to the bad
        // file.
        QSignalSpy notices(&vm, &ImportViewModel::notice);
        vm.openFile(path);
        QVERIFY(notices.wait(5000));
        // Only the start is compared, which leaves room for details after the message. The next
        // check wants the notice and the screen's problem text to be the same in full.
        QVERIFY2(notices.at(0).at(0).toString().startsWith(message), qPrintable(notices.at(0).at(0).toString()));
        QCOMPARE(vm.problemText(), notices.at(0).at(0).toString());
        QCOMPARE(vm.fileName(), "");
        QCOMPARE(vm.lines()->count(), 0);
        QVERIFY(!vm.canImport());
        vm.importLines();  // nothing open: nothing to do
        // Nothing is expected to happen, so there is no signal to wait for. The short pause lets
        // an import started by mistake reach the ledger before the states are compared.
        QTest::qWait(50);
        QCOMPARE(f.ledgerState(), before);
    }

    void unreadableLinesAreListedAndBlockTheImport() {
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Ahorros", 100);
        const std::string before = f.ledgerState();
        ImportViewModel vm;
        QSignalSpy notices(&vm, &ImportViewModel::notice);
        vm.setContext(f.context.get());
        vm.openFile(write(f, "fecha-mala.csv", "Fecha,Concepto,Importe\n03/03/2025,NÓMINA,2150.00\n31/02/2025,CAFÉ,-3.50\n"));
        QVERIFY(settled(vm));
        QCOMPARE(vm.failedLines().size(), 1);
        QVERIFY2(vm.failedLines().at(0).startsWith("Línea 3: "), qPrintable(vm.failedLines().at(0)));
        QCOMPARE(vm.recordCount(), 1);  // the readable line would be recorded...
        QVERIFY(!vm.canImport());        // ...but not while one does not read

        // The refusal is in `importLines` itself, not only in `canImport`: calling it anyway gives
        // a notice and writes nothing. As the check reads the first notice of the case, opening
        // the file must not have given one.
        vm.importLines();
        QVERIFY(notices.wait(5000));
        QCOMPARE(notices.at(0).at(0).toString(), "1 línea no se pudo leer: no se importó nada");
        QCOMPARE(f.ledgerState(), before);
        QVERIFY(!vm.canUndo());
    }

    // debit_credit.csv: Date, Description, Debit, Credit, Balance, dates month first.
    void changedColumnsPreviewAgain() {
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Ahorros", 1000);
        ImportViewModel vm;
        vm.setContext(f.context.get());
        vm.openFile(sample("debit_credit.csv"));
        QVERIFY(settled(vm));
        // This bank splits the amount: debit is column 2, credit is column 3 and the amount role
        // stays at -1.
        QCOMPARE(column(rowMaps(vm.columnRoles()), "column"), QStringList({"0", "1", "-1", "2", "3", "-1", "4"}));
        QCOMPARE(vm.dateOrder(), static_cast<int>(DateOrder::monthFirst));
        QCOMPARE(column(rowMaps(vm.lines()), "dateText").at(2), "2025-03-15");

        // Day first, "03/15/2025" is no date.
        repreview(vm, [&] { vm.setDateOrder(static_cast<int>(DateOrder::dayFirst)); });
        // The other two of the four lines still read, since both numbers of their dates are 12 or
        // less. An order chosen wrongly therefore shows only through days above 12.
        QCOMPARE(vm.failedLines().size(), 2);  // the 15th and the 20th
        QVERIFY(!vm.canImport());
        repreview(vm, [&] { vm.setDateOrder(static_cast<int>(DateOrder::monthFirst)); });
        QVERIFY(vm.failedLines().isEmpty());

        // Without a date column nothing reads; the message asks for one.
        repreview(vm, [&] { vm.setColumn("date", -1); });
        QCOMPARE(vm.problemText(), "No se encontró la columna de la fecha: indica cuál es");
        QCOMPARE(vm.lines()->count(), 0);
        // The user's -1 is kept: the preview does not go back to the column it had found by
        // itself.
        QCOMPARE(rowMaps(vm.columnRoles()).at(0).toMap().value("column").toInt(), -1);
        repreview(vm, [&] { vm.setColumn("date", 0); });
        QCOMPARE(vm.problemText(), "");
        QCOMPARE(vm.lines()->count(), 4);

        // The balance column read as the amount: every movement positive.
        repreview(vm, [&] { vm.setColumn("amount", 4); });
        // An amount column and a debit and credit pair exclude each other, so choosing the first
        // clears the other two. One column may fill two roles: 4 is now both amount and balance.
        QCOMPARE(column(rowMaps(vm.columnRoles()), "column"), QStringList({"0", "1", "4", "-1", "-1", "-1", "4"}));
        QCOMPARE(column(rowMaps(vm.lines()), "amountText").at(1), "$3495.75");
    }

    // A movement stored elsewhere while the screen is open (another screen, the
    // command line) is matched at once: its line turns into "Ya está".
    void thePreviewFollowsMovementsStoredMeanwhile() {
        ScreenFixture f(DateOnly(2025, 3, 29));
        f.seedCategories();
        f.addAccount("Ahorros", 1250);
        ImportViewModel vm;
        vm.setContext(f.context.get());
        vm.openFile(sample("banco_latin1.csv"));
        QVERIFY(settled(vm));
        // A function and not a stored list, so each check reads the rows as they are then.
        const auto statuses = [&] { return column(rowMaps(vm.lines()), "statusText"); };
        QCOMPARE(statuses().at(5), "Nuevo");
        QCOMPARE(vm.importText(), "Importar 6 movimientos");

        f.record({.type = TxType::expense, .amount = Money(4510), .description = "SUPERMERCADO DÍA", .category = "food",
                  .date = DateOnly(2025, 3, 28), .account = "Ahorros"});
        // Nothing is asked of the view model between the record and this check, so the change can
        // only come from its following the ledger. One of the six lines is then stored, which
        // leaves five.
        QTRY_COMPARE(statuses().at(5), "Ya está");
        QCOMPARE(vm.importText(), "Importar 5 movimientos");
    }

    // bank.qif writes "3/7'25": read month first unless the user says otherwise.
    void aQifsDateOrderIsTheFilesUntilChosen() {
        ScreenFixture f;
        f.addAccount("Ahorros", 0);
        ImportViewModel vm;
        vm.setContext(f.context.get());
        vm.openFile(sample("bank.qif"));
        QVERIFY(settled(vm));
        QVERIFY(vm.isQif());
        const auto dates = [&] { return column(rowMaps(vm.lines()), "dateText"); };
        // For a QIF, -1 means that no order was chosen and the file's own is used. A CSV differs:
        // `changedColumnsPreviewAgain` gets the order that was detected.
        QCOMPARE(vm.dateOrder(), -1);
        const QStringList monthFirst = dates();

        repreview(vm, [&] { vm.setDateOrder(static_cast<int>(DateOrder::dayFirst)); });
        QCOMPARE(vm.dateOrder(), static_cast<int>(DateOrder::dayFirst));
        QVERIFY(dates() != monthFirst);
        // Every date in this sample reads in both orders, so no failed line would reveal a wrong
        // order. That is why the dates themselves are compared.
        QCOMPARE(vm.failedLines().size(), 0);

        // Setting -1 drops the choice and brings back the first reading.
        repreview(vm, [&] { vm.setDateOrder(-1); });
        QCOMPARE(vm.dateOrder(), -1);
        QCOMPARE(dates(), monthFirst);
    }

    // card.qif: a charge with the file's category and a payment of the card.
    void aCardPaymentWaitsForItsPayingAccount() {
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Ahorros", 500);
        f.addCard("Visa", 2000);
        ImportViewModel vm;
        vm.setContext(f.context.get());
        vm.openFile(sample("card.qif"));
        QVERIFY(settled(vm));
        QCOMPARE(vm.formatText(), "QIF");
        QVERIFY(!vm.isCsv());
        // Column roles belong to CSV files, so the list is empty here.
        QCOMPARE(vm.columnRoles()->count(), 0);
        QVERIFY(!vm.needsPayingAccount());  // into the account, the payment is an income

        // Only the target changes, yet the payment's meaning does too: on a card it must come out
        // of some account, and until one is named the line is skipped with a reason. Just the
        // charge would be recorded.
        repreview(vm, [&] { vm.setTarget(ImportViewModel::Target::Card, "Visa"); });
        QVERIFY(vm.needsPayingAccount());
        QCOMPARE(lineRow(vm, 0).value("categoryKey").toString(), "transport");
        QCOMPARE(lineRow(vm, 0).value("categorySourceText").toString(), "del archivo");
        QVERIFY(!lineRow(vm, 1).value("skipReason").toString().isEmpty());
        QCOMPARE(vm.recordCount(), 1);

        repreview(vm, [&] { vm.setPayingAccount("Ahorros"); });
        QCOMPARE(lineRow(vm, 1).value("skipReason").toString(), "");
        QCOMPARE(vm.recordCount(), 2);
        QSignalSpy imported(&vm, &ImportViewModel::imported);
        vm.importLines();
        QVERIFY(imported.wait(5000));
        QCOMPARE(imported.at(0).at(0).toString(), "Importados 2 movimientos en «Visa»");
        // The balance is read through the ledger's worker. `addAccount` takes whole units and
        // `Money` cents: 500 became 50000, and the payment of 150.00 takes off 15000.
        QCOMPARE(f.c().ledgerWorkerProvider().run([&] {
            return f.c().accountRepositoryProvider().findByIdOrName("Ahorros")->balance;
        }), Money(50000 - 15000));

        // A target that is gone is said plainly, with nothing to import.
        repreview(vm, [&] { vm.setTarget(ImportViewModel::Target::Card, "Amex"); });
        QCOMPARE(vm.problemText(), "Card no encontrado: Amex");
        QVERIFY(!vm.canImport());
    }
};

}  // namespace lumarest

// The waits in these cases need an event loop, so an application object is created before they
// run.
QTEST_MAIN(lumarest::ImportViewModelTest)
#include "import_view_model_test.moc"
