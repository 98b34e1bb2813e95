// lumarest-cli import, import undo, export and rule, run as a user would.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "../ledger/cli_ledger_test_support.h"
#include "data/import/statement_source.h"
#include "import_samples.h"

namespace lumarest::testing {
namespace {

// Adds access to the sample statements and a way to write small files into the ledger fixture's
// directory.
class CliImportTest : public CliLedgerTest {
protected:
    std::string sample(const std::string& name) { return samplePath(name).string(); }
    // Binary mode keeps the bytes and line ends exactly as given. The temporary stream closes at
    // the end of the statement, so the file is complete before the command opens it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
};

TEST_F(CliImportTest, ADryRunShowsEveryLineAndWritesNothingThenTheImportAndItsUndo) {
    created({"account", "add", "--name", "Ahorros", "--balance", "1250"});
    // Taken after the account exists, so the undo has to bring back the account with its opening
    // balance, not an empty ledger.
    const auto before = state();
    const auto dry = cli({"import", sample("banco_latin1.csv"), "--account", "Ahorros", "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    // The balances agree because the opening 1250.00 plus the six movements, 813.63 net, makes the
    // 2063.63 that the statement gives.
    for (const char* expected :
         {"Archivo: banco_latin1.csv (CSV, Windows-1252)", "date=«Fecha Operación»", "decimales con coma",
          "Nuevos: 6 · Ya en el libro: 0", "nuevo  línea 5  2025-03-03  2150.00  NÓMINA MARZO ACME S.A.",
          "Saldo según el extracto (2025-03-28): $2063.63", "Coinciden.", "Se importarían 6 movimientos."})
        EXPECT_NE(dry.out.find(expected), std::string::npos) << expected << "\n" << dry.out;
    // The dry run has to leave the ledger exactly as it was.
    EXPECT_EQ(state(), before);

    const auto done = cli({"import", sample("banco_latin1.csv"), "--account", "Ahorros"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("Importados 6 movimientos (importación "), std::string::npos) << done.out;
    EXPECT_EQ(balance("Ahorros"), 206363);

    // Importing the same file again is no error: all six lines are found in the ledger, so nothing
    // is recorded and the exit status stays 0.
    const auto again = cli({"import", sample("banco_latin1.csv"), "--account", "Ahorros", "--json"});
    EXPECT_EQ(again.status, 0) << again.err;
    const auto report = nlohmann::json::parse(again.out);
    EXPECT_EQ(report["counts"]["same"], 6);
    EXPECT_EQ(report["counts"]["toRecord"], 0);
    // The key must be present with a null value: report is const, and operator[] on a const json
    // object requires the key to exist.
    EXPECT_EQ(report["batch"], nullptr);
    EXPECT_EQ(report["columns"]["decimal"], "comma");
    EXPECT_EQ(report["lines"][1]["tier"], "same");
    // JSON amounts are signed cents, so -350 is 3.50 spent.
    EXPECT_EQ(report["lines"][1]["amount"], -350);
    EXPECT_EQ(report["lines"][1]["match"]["description"], "CAFÉ LA ESQUINA");
    EXPECT_EQ(report["balance"]["agrees"], true);

    // The repeated import made no batch, so undo without an argument takes back the first import,
    // with its six movements.
    const auto undo = cli({"import", "undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, "Deshecha la importación de «banco_latin1.csv» en «Ahorros»: 6 movimientos borrados\n");
    EXPECT_EQ(state(), before);
    // Once that import is undone there is none left, and a second undo is refused.
    expectRefused({"import", "undo"}, "No hay importaciones para deshacer");
}

TEST_F(CliImportTest, ACardStatementWaitsForThePayingAccountAndProbableLinesForTheFlag) {
    created({"account", "add", "--name", "Corriente", "--balance", "500"});
    created({"card", "add", "--name", "Visa", "--limit", "1500", "--cutoff-day", "15", "--payment-day", "5"});
    // This charge has the amount of a statement line dated one day later under another
    // description. That is close enough to be probable but not the same, so the line is held back
    // until the user decides.
    created({"tx", "add", "--type", "creditCharge", "--amount", "15.99", "--card", "Visa", "--description",
             "Netflix", "--date", "2025-04-01"});
    // Without a paying account the card payment has no origin, and the probable line waits for its
    // flag, so just one movement goes in.
    const auto skipped = cli({"import", sample("card.qfx"), "--card", "Visa"});
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_NE(skipped.out.find("no se importa: Pago de tarjeta sin cuenta de origen"), std::string::npos) << skipped.out;
    EXPECT_NE(skipped.out.find("probable  línea 46  2025-04-02  -15.99  STREAMING SERVICE"), std::string::npos);
    EXPECT_NE(skipped.out.find("«Netflix» del 2025-04-01 · no se importa (--include-probable"), std::string::npos);
    EXPECT_NE(skipped.out.find("Importados 1 movimiento "), std::string::npos) << skipped.out;

    // The charge imported by the first run is now recognised, so the two movements are the ones
    // held back before: the payment and the probable charge.
    const auto paid = cli({"import", sample("card.qfx"), "--card", "Visa", "--from-account", "Corriente",
                           "--include-probable"});
    EXPECT_EQ(paid.status, 0) << paid.err;
    EXPECT_NE(paid.out.find("Importados 2 movimientos"), std::string::npos) << paid.out;
    reopen();
    // 500.00 less the 200.00 card payment.
    EXPECT_EQ(balance("Corriente"), 30000);
    // The charge typed by hand, the one from the first import and the probable one. The payment
    // does not reduce what was spent in the month.
    EXPECT_EQ(card("Visa").monthlySpent, Money(1599 + 8990 + 1599));
}

TEST_F(CliImportTest, TheColumnsCanBeGivenAndAnUnreadableFileWritesNothing) {
    created({"account", "add", "--name", "Ahorros"});
    write("sin-encabezado.csv", "07.03.2025|Farmacia|12,00|\n08.03.2025|Kiosco||3,50\n");
    // With no header row the columns are named by position, and the refusal lists them along with
    // the --map option that would settle them. The status is 1, not 2, because the command itself
    // was well typed.
    const auto guessed = cli({"import", (dir / "sin-encabezado.csv").string(), "--account", "Ahorros", "--dry-run"});
    EXPECT_EQ(guessed.status, 1);
    EXPECT_NE(guessed.err.find("Columnas del archivo: «Columna 1»"), std::string::npos) << guessed.err;
    EXPECT_NE(guessed.err.find("--map date=COLUMNA"), std::string::npos) << guessed.err;

    write("cargos.csv", "Fecha;Movimiento;Cargo;Abono\n07.03.2025;Farmacia;12,00;\n08.03.2025;Reintegro;;3,50\n"
                        "09.03.2025;Papelería;1.234;\n");
    // A column can be given by its number, counted from 1, or by its header name, and one map may
    // mix both.
    const auto mapped = cli({"import", (dir / "cargos.csv").string(), "--account", "Ahorros", "--map",
                             "date=1,description=Movimiento,debit=3,credit=4,order=dmy,decimal=comma", "--json"});
    EXPECT_EQ(mapped.status, 0) << mapped.err;
    const auto report = nlohmann::json::parse(mapped.out);
    // The debit column holds positive figures; the column is what makes the amount negative.
    EXPECT_EQ(report["lines"][0]["amount"], -1200);
    EXPECT_EQ(report["lines"][1]["amount"], 350);
    // With a decimal comma the point groups thousands, so "1.234" is 1234.00, or 123400 cents, and
    // not 1.23.
    EXPECT_EQ(report["lines"][2]["amount"], -123400);

    const auto before = state();
    write("roto.csv", "Fecha;Concepto;Importe\n01/03/2025;Bien;-1,00\n31/02/2025;Mal;-2,00\n02/03/2025;Peor;dos\n");
    const auto broken = cli({"import", (dir / "roto.csv").string(), "--account", "Ahorros"});
    EXPECT_EQ(broken.status, 1);
    // The report on each line goes to standard output, while the reason for refusing goes to
    // standard error.
    EXPECT_NE(broken.out.find("ilegible  línea 3  Fecha ilegible: «31/02/2025»"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("ilegible  línea 4  Monto ilegible: «dos»"), std::string::npos) << broken.out;
    EXPECT_EQ(broken.err, "2 líneas no se pudieron leer: no se importó nada\n");

    write("vacio.csv", "");
    // The length is given because the text holds zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    write("foto.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // The first 700 bytes leave out the closing tag, as an interrupted download would.
    write("cortado.ofx", sampleBytes("statement_102.ofx").substr(0, 700));
    write("enorme.csv", "Fecha;Concepto;Importe\n");
    // Growing the file this way spares the test from building 33 MB in memory. It is one megabyte
    // above the limit, and the refusal has to name the size, not the lack of rows.
    std::filesystem::resize_file(dir / "enorme.csv", 33 * 1024 * 1024);
    const std::pair<std::string, std::string> refusals[] = {
        {"vacio.csv", "Error: El archivo está vacío"},
        {"foto.csv", "Error: El archivo no es de texto: no parece un extracto en CSV, OFX o QIF"},
        {"cortado.ofx", "Error: El archivo OFX está incompleto: falta «</OFX>» al final, parece cortado"},
        {"enorme.csv", "Error: El archivo supera el máximo de 32 MB para importar: divídelo en partes"},
        {"no-existe.csv", "Error: No se pudo abrir el archivo «" + (dir / "no-existe.csv").string() +
                              "» (No such file or directory)"},
    };
    for (const auto& [name, message] : refusals)
        expectRefused({"import", (dir / name).string(), "--account", "Ahorros"}, message);
    expectRefused({"import", sample("bank.qif"), "--account", "Nadie"}, "Account no encontrado: Nadie");
    // The snapshot dates from after the mapped import, so it covers the broken file and all the
    // refusals since.
    EXPECT_EQ(state(), before);
}

TEST_F(CliImportTest, TypingMistakesExitWithTwo) {
    // Neither A nor B is created here, yet the runs must end as usage errors, so the options are
    // checked before the names are looked up. Among the mistakes, --from-account goes with a card
    // and not with an account, column numbers mean nothing in a QIF file, and an OFX file takes no
    // date order.
    const std::vector<std::vector<std::string>> mistakes = {
        {"import"},
        {"import", sample("bank.qif")},
        {"import", sample("bank.qif"), "--account", "A", "--card", "B"},
        {"import", sample("bank.qif"), "--account", "A", "--from-account", "B"},
        {"import", sample("bank.qif"), "--account", "A", "--format", "xls"},
        {"import", sample("bank.qif"), "--account", "A", "--map", "fecha=1"},
        {"import", sample("bank.qif"), "--account", "A", "--map", "amount=2"},
        {"import", sample("statement_102.ofx"), "--account", "A", "--map", "order=dmy"},
        {"import", sample("bank.qif"), "--account", "A", "--map", "order=ddmmyy"},
        {"import", "undo", "a", "b"},
        {"export", "x.csv"},
        {"export", "x.csv", "--format", "ofx"},
        {"export", "x.csv", "--format", "csv", "--from", "2025-02-30"},
        {"rule"},
        {"rule", "add", "uber"},
    };
    for (const auto& args : mistakes) {
        const auto run = cli(args);
        EXPECT_EQ(run.status, 2) << args.back() << "\n" << run.err;
        // Besides the status, the error has to show the usage text.
        EXPECT_NE(run.err.find("uso"), std::string::npos) << run.err;
    }
}

TEST_F(CliImportTest, AnExportReadsBackAsItWasWrittenAndImportsAsAlreadyThere) {
    created({"account", "add", "--name", "Ahorros", "--balance", "100"});
    created({"card", "add", "--name", "Visa", "--limit", "900", "--cutoff-day", "10", "--payment-day", "2"});
    // The comma and the quotes in the description force the export to quote the field and double
    // its inner quotes.
    created({"tx", "add", "--type", "expense", "--amount", "12.5", "--account", "Ahorros", "--description",
             "Café, \"el bueno\"", "--date", "2025-01-05", "--category", "food"});
    // 98765432109 cents do not fit in 32 bits, and the amount must come back to the cent.
    created({"tx", "add", "--type", "income", "--amount", "987654321.09", "--account", "Ahorros", "--description",
             "Ñandú S.A.", "--date", "2025-01-06", "--category", "salary"});
    created({"tx", "add", "--type", "creditCharge", "--amount", "40", "--card", "Visa", "--description", "Libros",
             "--date", "2025-01-07", "--category", "education"});
    created({"tx", "add", "--type", "creditPayment", "--amount", "40", "--account", "Ahorros", "--card", "Visa",
             "--description", "Pago", "--date", "2025-02-01"});

    const auto all = cli({"export", (dir / "todo.csv").string(), "--format", "csv"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "4 movimientos exportados a " + (dir / "todo.csv").string() + "\n");
    // The exported file goes through the ordinary reader, which has to work out its delimiter and
    // columns like those of any bank's file.
    const auto source = openStatementSource("todo.csv", readText(dir / "todo.csv"));
    const auto statement = readStatement(source);
    EXPECT_EQ(statement.lines,
              (std::vector<StatementLine>{
                  {2, DateOnly(2025, 1, 5), Money(-1250), "Café, \"el bueno\"", "food", ""},
                  {3, DateOnly(2025, 1, 6), Money(98765432109), "Ñandú S.A.", "salary", ""},
                  {4, DateOnly(2025, 1, 7), Money(-4000), "Libros", "education", ""},
                  {5, DateOnly(2025, 2, 1), Money(-4000), "Pago", "food", ""},
              }))
        << readText(dir / "todo.csv");

    // The range and the card apply together: the charge of 7 January passes both, while the
    // payment on the same card falls in February.
    const auto january = cli({"export", (dir / "enero.csv").string(), "--format", "csv", "--from", "2025-01-06",
                              "--to", "2025-01-31", "--card", "Visa"});
    EXPECT_EQ(january.out, "1 movimiento exportado a " + (dir / "enero.csv").string() + "\n");
    expectRefused({"export", (dir / "x.csv").string(), "--format", "csv", "--card", "Amex"}, "Card no encontrado: Amex");

    // The card payment also belongs to the account it was paid from, so it joins the expense and
    // the income; the card charge does not.
    const auto account = cli({"export", (dir / "ahorros.csv").string(), "--format", "csv", "--account", "Ahorros"});
    EXPECT_EQ(account.out, "3 movimientos exportados a " + (dir / "ahorros.csv").string() + "\n");
    const auto before = state();
    const auto back = cli({"import", (dir / "ahorros.csv").string(), "--account", "Ahorros", "--json"});
    EXPECT_EQ(back.status, 0) << back.err;
    // Every exported line is recognised as its own original, so bringing an export back adds no
    // duplicates.
    EXPECT_EQ(nlohmann::json::parse(back.out)["counts"]["same"], 3);
    EXPECT_EQ(state(), before);
}

TEST_F(CliImportTest, RulesAreListedAddedAndRemoved) {
    // A rule can only point to a category that exists, as the refusal of "taxis" below shows.
    created({"category", "add", "--key", "transport", "--label", "Transporte"});
    const auto id = created({"rule", "add", "UBER", "--category", "transport"});
    created({"rule", "add", "uber eats", "--category", "transport"});
    const auto list = cli({"rule", "list"});
    // Position 0 means the output begins with this rule, so the one added first is listed first.
    EXPECT_EQ(list.out.find(id + "\tdescripciones con «UBER» → transport\n"), 0u) << list.out;
    EXPECT_EQ(nlohmann::json::parse(cli({"rule", "list", "--json"}).out).size(), 2u);
    expectRefused({"rule", "add", "taxi", "--category", "taxis"}, "Category no encontrado: taxis");
    // A pattern is removed whole and regardless of case: "uber" takes "UBER" but must leave "uber
    // eats", which the next removal still has to find.
    EXPECT_EQ(cli({"rule", "remove", "uber"}).status, 0);
    EXPECT_EQ(cli({"rule", "remove", "Uber Eats"}).status, 0);
    // An id is accepted as well as a pattern; this one is refused because its rule is already
    // gone.
    expectRefused({"rule", "remove", id}, "Rule no encontrado: " + id);
    EXPECT_EQ(cli({"rule", "list"}).out, "");
}

}  // namespace
}  // namespace lumarest::testing
