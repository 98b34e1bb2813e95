// Statement CSVs: RFC 4180 rows, the delimiter, the columns guessed from
// several banks' layouts, and each row read to a line or a failed line.

#include <gtest/gtest.h>

#include "data/import/csv_statement_reader.h"
#include "data/import/csv_table.h"
#include "data/import/import_limits.h"
#include "data/import/statement_source.h"
#include "domain/usecases/import/statement_read_error.h"
#include "import_samples.h"

namespace lumarest::testing {
namespace {

// Opening guesses the encoding, the delimiter and the columns; readStatement then follows the
// mapping the source holds. That split lets a test inspect or edit the mapping in between.
StatementSource openSample(const std::string& name) { return openStatementSource(name, sampleBytes(name)); }

// Drops the line numbers so that rows can be compared as plain lists; the lines are checked
// separately.
std::vector<std::vector<std::string>> fieldsOf(const std::vector<CsvRecord>& records) {
    std::vector<std::vector<std::string>> fields;
    for (const auto& record : records) fields.push_back(record.fields);
    return fields;
}

TEST(CsvTableTest, ReadsQuotedFieldsAcrossLinesAndKeepsEachRowsLine) {
    // Rows end here in CRLF, a lone CR and LF, and each must close a row. A delimiter just before
    // the end gives a last empty field, text after a closing quote is joined to the field, and a
    // row of nothing but delimiters counts as blank.
    const auto records = readCsvRecords(
        "a,\"b, with comma\",\"say \"\"hi\"\"\"\r\n"
        "\r\n"
        "\"two\nlines\",x,\r"
        "last,\"\",\"q\"tail\n"
        ",,\n",
        ',');
    EXPECT_EQ(fieldsOf(records), (std::vector<std::vector<std::string>>{
                                     {"a", "b, with comma", "say \"hi\""},
                                     {"two\nlines", "x", ""},
                                     {"last", "", "qtail"},
                                 }))
        << "blank rows are left out";
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[2].line, 5) << "the quoted line break counts";
}

TEST(CsvTableTest, RefusesACutFileAndRowsBeyondTheLimits) {
    // A quote that is never closed swallows the rest of the text, which is taken as the sign of a
    // cut file.
    EXPECT_THROW(readCsvRecords("Fecha,Concepto\n01/01/2025,\"sin cerrar\n", ','), StatementReadError);
    // A row with that many commas has one field more than the limit, since n delimiters part n + 1
    // fields.
    EXPECT_THROW(readCsvRecords(std::string(kMaxCsvColumns, ',') + "\n", ','), StatementReadError);
    EXPECT_THROW(readCsvRecords("\"" + std::string(kMaxFieldBytes + 1, 'x') + "\"\n", ','), StatementReadError);
    std::string manyRows;
    for (std::size_t i = 0; i < kMaxStatementLines + 200; ++i) manyRows += "1\n";
    EXPECT_THROW(readCsvRecords(manyRows, ','), StatementReadError);
}

TEST(CsvTableTest, SniffsTheDelimiterThatGivesEveryRowTheSameWidth) {
    // Split at commas, the header has one field and the second row three, because of "Café, bar"
    // and "-3,50". Semicolons give three in both.
    EXPECT_EQ(sniffCsvDelimiter("Fecha;Concepto;Importe\n01/03/2025;Café, bar;-3,50\n"), ';');
    // The semicolon is inside quotes, so it does not count as a delimiter.
    EXPECT_EQ(sniffCsvDelimiter("Date,Description,Amount\n03/01/2025,\"Rent; March\",-1200\n"), ',');
    EXPECT_EQ(sniffCsvDelimiter("Fecha\tConcepto\tImporte\n01/03/2025\tCafé, bar\t-3,50\n"), '\t');
    // With no delimiter in sight the comma is the default.
    EXPECT_EQ(sniffCsvDelimiter("una sola columna\n"), ',');
}

TEST(CsvMappingTest, GuessesTheColumnsOfEachBanksLayout) {
    const auto latin = openSample("banco_latin1.csv");
    EXPECT_EQ(latin.encoding, TextEncoding::windows1252);
    const CsvMapping& l = latin.mapping;
    EXPECT_EQ(l.delimiter, ';');
    EXPECT_TRUE(l.hasHeader);
    // Rows count from 0, and with a header firstRow is the header's own row.
    EXPECT_EQ(l.firstRow, 2) << "the account lines above the header are a preamble";
    EXPECT_EQ(l.date, 0) << "the operation date, not the value date";
    EXPECT_EQ(l.description, 2);
    EXPECT_EQ(l.amount, 3);
    EXPECT_EQ(l.balance, 4);
    EXPECT_EQ(l.dateOrder, DateOrder::dayFirst);
    EXPECT_EQ(l.decimalMark, DecimalMark::comma);
    EXPECT_EQ(latin.columnNames[0], "Fecha Operación");

    const auto split = openSample("debit_credit.csv");
    EXPECT_EQ(split.encoding, TextEncoding::utf8WithBom);
    EXPECT_EQ(split.mapping.debit, 2);
    EXPECT_EQ(split.mapping.credit, 3);
    // Separate debit and credit columns take the place of a single amount, which must then stay
    // unset.
    EXPECT_FALSE(split.mapping.amount);
    EXPECT_EQ(split.mapping.balance, 4);
    EXPECT_EQ(split.mapping.dateOrder, DateOrder::monthFirst) << "03/15/2025 has its day second";
    EXPECT_EQ(split.mapping.decimalMark, DecimalMark::point);

    const auto parentheses = openSample("parentheses.csv");
    EXPECT_EQ(parentheses.mapping.amount, 2);
    EXPECT_EQ(parentheses.mapping.description, 1);
    EXPECT_EQ(parentheses.mapping.dateOrder, DateOrder::yearFirst);

    // Without a header the values tell: a date, a description, an amount and a running balance.
    const auto bare = openStatementSource("bare.csv", "07/03/2025,Farmacia,-12.00,88.00\n08/03/2025,Kiosco,-3.00,85.00\n");
    EXPECT_FALSE(bare.mapping.hasHeader);
    EXPECT_EQ(bare.mapping.date, 0);
    EXPECT_EQ(bare.mapping.description, 1);
    EXPECT_EQ(bare.mapping.amount, 2);
    // The second balance, 85.00, is the first, 88.00, plus that row's -3.00. So the fourth column
    // follows from the third, and the two number columns can be told apart.
    EXPECT_EQ(bare.mapping.balance, 3);
    // The names given to the user count from 1, while the mapping's indexes count from 0.
    EXPECT_EQ(bare.columnNames, (std::vector<std::string>{"Columna 1", "Columna 2", "Columna 3", "Columna 4"}));
}

TEST(CsvStatementTest, ReadsEachSampleToExactLinesAndItsBalance) {
    const auto latin = readStatement(openSample("banco_latin1.csv"));
    ASSERT_EQ(latin.lines.size(), 6u);
    EXPECT_EQ(latin.lines[0], (StatementLine{5, DateOnly(2025, 3, 3), Money(215000), "NÓMINA MARZO ACME S.A.", "", ""}));
    // The semicolon is part of the description, although it is also this file's delimiter.
    EXPECT_EQ(latin.lines[3].description, "RECIBO LUZ; IBERDROLA");
    EXPECT_EQ(latin.lines[4].amount, Money(-120000));
    ASSERT_TRUE(latin.balance);
    EXPECT_EQ(*latin.balance, (StatementBalance{Money(206363), DateOnly(2025, 3, 28)}));
    EXPECT_TRUE(latin.failed.empty());

    const auto split = readStatement(openSample("debit_credit.csv"));
    ASSERT_EQ(split.lines.size(), 4u);
    EXPECT_EQ(split.lines[0].amount, Money(250000));
    EXPECT_EQ(split.lines[0].description, "PAYROLL, ACME INC");
    EXPECT_EQ(split.lines[1].amount, Money(-425));
    EXPECT_EQ(split.lines[2].description, "RENT \"MARCH\"");
    EXPECT_EQ(split.lines[3].date, DateOnly(2025, 3, 20));

    // Newest first: the balance is the first row's.
    const auto newestFirst = readStatement(openStatementSource(
        "n.csv", "Fecha;Concepto;Importe;Saldo\n02/03/2025;B;-1,00;9,00\n01/03/2025;A;-1,00;10,00\n"));
    EXPECT_EQ(newestFirst.balance->amount, Money(900));

    const auto parentheses = readStatement(openSample("parentheses.csv"));
    ASSERT_EQ(parentheses.lines.size(), 3u);
    EXPECT_EQ(parentheses.lines[0].amount, Money(-125000));
    EXPECT_EQ(parentheses.lines[2].amount, Money(300000));
    // A layout with no balance column gives no statement balance at all, which is different from a
    // balance of zero.
    EXPECT_FALSE(parentheses.balance);
}

TEST(CsvStatementTest, ReportsEachUnreadableRowWithItsLineAndIgnoresZeros) {
    // Each bad row gives one reason and no line, even where only its balance is unreadable. A zero
    // amount is listed as ignored and not as failed, since there is nothing wrong with the row.
    const auto statement = readStatement(openStatementSource(
        "bad.csv",
        "Fecha;Concepto;Importe;Saldo\n"
        "01/03/2025;Bien;-1,00;10,00\n"
        "31/02/2025;Día que no existe;-1,00;9,00\n"
        ";Sin fecha;-1,00;8,00\n"
        "02/03/2025;Monto raro;diez;7,00\n"
        "03/03/2025;Saldo raro;-1,00;??\n"
        "04/03/2025;Informativa;0,00;6,00\n"
        "05/03/2025;Sin monto;;5,00\n"));
    EXPECT_EQ(statement.lines.size(), 1u);
    EXPECT_EQ(statement.failed, (std::vector<OmittedLine>{{3, "Fecha ilegible: «31/02/2025»"},
                                                          {4, "Sin fecha"},
                                                          {5, "Monto ilegible: «diez»"},
                                                          {6, "Saldo ilegible: «??»"},
                                                          {8, "Sin monto"}}));
    EXPECT_EQ(statement.ignored, (std::vector<OmittedLine>{{7, "Monto cero: no hay nada que registrar"}}));

    // Two amounts above zero contradict each other, so that row fails. A 0.00 in one column counts
    // as blank, and the second row is simply a credit of 6.00.
    const auto both = readStatement(openStatementSource(
        "dc.csv", "Fecha,Concepto,Cargo,Abono\n01/03/2025,Ambos,5.00,6.00\n02/03/2025,Cero y abono,0.00,6.00\n"));
    EXPECT_EQ(both.failed, (std::vector<OmittedLine>{{2, "Tiene débito y crédito a la vez"}}));
    ASSERT_EQ(both.lines.size(), 1u);
    EXPECT_EQ(both.lines[0].amount, Money(600));
}

TEST(CsvMappingTest, TheUsersColumnsReplaceTheGuessAndAreRememberedByLayout) {
    auto source = openSample("banco_latin1.csv");
    // Only the roles named in the edit change; the others keep the guess.
    CsvMappingEdit edit;
    edit.columns[CsvRole::date] = "fecha valor";  // by name, folded
    edit.columns[CsvRole::balance] = "";          // dropped
    edit.invertSign = true;
    applyCsvMappingEdit(source.mapping, source.columnNames, edit);
    EXPECT_EQ(source.mapping.date, 1);
    EXPECT_FALSE(source.mapping.balance);
    const auto statement = readStatement(source);
    EXPECT_EQ(statement.lines[3].date, DateOnly(2025, 3, 11));
    // The salary was 215000 cents as guessed; invertSign turns it around.
    EXPECT_EQ(statement.lines[0].amount, Money(-215000));

    // This edit is laid over the first one, so the changed date, the dropped balance and the
    // inverted sign stay in force.
    CsvMappingEdit split;
    split.columns[CsvRole::debit] = "4";  // by number from 1
    applyCsvMappingEdit(source.mapping, source.columnNames, split);
    EXPECT_EQ(source.mapping.debit, 3);
    EXPECT_FALSE(source.mapping.amount) << "debit replaces the single amount";

    CsvMappingEdit unknown;
    unknown.columns[CsvRole::amount] = "Importe EUR";
    // The error is caught by hand because its text matters too: it has to list the file's columns,
    // so that the user can pick one.
    try {
        applyCsvMappingEdit(source.mapping, source.columnNames, unknown);
        ADD_FAILURE() << "an unknown column was taken";
    } catch (const StatementReadError& error) {
        EXPECT_NE(std::string(error.what()).find("«Fecha Valor», «Concepto»"), std::string::npos) << error.what();
    }

    // Another file of the same bank: a longer preamble, other rows, the same header.
    auto next = openStatementSource("abril.csv", "Extracto\nTitular: Ana\nPeriodo: abril\n"
                                                 "Fecha Operación;Fecha Valor;Concepto;Importe;Saldo\n"
                                                 "01/04/2025;02/04/2025;X;-1,00;1,00\n");
    // The key depends on neither the preamble nor the rows, so a later file with the same header
    // finds the remembered columns.
    EXPECT_EQ(next.layoutKey, source.layoutKey);
    // The column count is passed so that an index beyond this file's columns can be turned down.
    applyRememberedCsvColumns(next.mapping, encodeCsvColumns(source.mapping), next.columnNames.size());
    EXPECT_EQ(next.mapping.date, 1);
    EXPECT_EQ(next.mapping.debit, 3);
    EXPECT_TRUE(next.mapping.invertSign);
    EXPECT_EQ(next.mapping.firstRow, 3) << "the header stays where this file has it";
    // This file has five columns, so 99 is skipped and the date stays where it was.
    applyRememberedCsvColumns(next.mapping, "{\"date\": 99}", next.columnNames.size());
    EXPECT_EQ(next.mapping.date, 1) << "columns this file lacks are not taken";
}

TEST(CsvMappingTest, AMappingWithoutDateOrAmountIsRefusedBeforeReading) {
    // Opening succeeds although no column looks like a date or an amount, which leaves room to map
    // them by hand. Only reading refuses: first for want of a date, then, once that is set, for
    // want of an amount.
    auto source = openStatementSource("x.csv", "Nombre,Nota\nAna,hola\nLuis,chau\n");
    EXPECT_THROW(readStatement(source), StatementReadError);
    source.mapping.date = 0;
    EXPECT_THROW(readStatement(source), StatementReadError) << "no amount column";
    EXPECT_THROW(openStatementSource("h.csv", "Fecha;Concepto;Importe\n"), StatementReadError) << "only a header";
    EXPECT_THROW(openStatementSource("e.csv", " \r\n \n"), StatementReadError) << "empty";
}

}  // namespace
}  // namespace lumarest::testing
