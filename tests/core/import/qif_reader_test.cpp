// QIF files: the bank and card sections' records, their date forms, and a
// cut or foreign file told apart.

#include <gtest/gtest.h>

#include "data/import/qif_reader.h"
#include "domain/usecases/import/statement_read_error.h"
#include "import_samples.h"

namespace lumarest::testing {
namespace {

TEST(QifReaderTest, ReadsABankSectionsRecords) {
    const auto statement = readQifStatement(sampleBytes("bank.qif"));
    EXPECT_TRUE(statement.failed.empty());
    EXPECT_EQ(statement.lines,
              (std::vector<StatementLine>{
                  {2, DateOnly(2025, 3, 7), Money(-123456), "Alquiler", "Vivienda", ""},
                  {8, DateOnly(2025, 3, 8), Money(200000), "Nomina", "Salario", ""},
                  {14, DateOnly(2025, 3, 12), Money(-1200), "Sin beneficiario", "", ""},
              }))
        << "the memo stands in for a missing payee; a [transfer] names no category";
    EXPECT_FALSE(statement.balance);
}

TEST(QifReaderTest, ReadsACardSectionAndTheDateOrderItsDatesShow) {
    const auto card = readQifStatement(sampleBytes("card.qif"));
    ASSERT_EQ(card.lines.size(), 2u);
    EXPECT_EQ(card.lines[0], (StatementLine{2, DateOnly(2025, 4, 2), Money(-4500), "Gasolinera", "Transporte:Combustible", ""}));
    // A 20 cannot be a month, so this date has one possible reading.
    EXPECT_EQ(card.lines[1].date, DateOnly(2025, 4, 20));
    EXPECT_EQ(card.lines[1].amount, Money(15000));

    // 25/12 has only one reading, and it settles 02/01 as well, which alone could be 1 February.
    // The amounts use a point for thousands and a comma for decimals: -1.000,50 is -100050 cents.
    const std::string dayFirst = "!Type:Bank\nD25/12/2024\nT-1.000,50\nPNavidad\n^\nD02/01/2025\nT-3,00\n^\n";
    const auto european = readQifStatement(dayFirst);
    ASSERT_EQ(european.lines.size(), 2u);
    EXPECT_EQ(european.lines[1].date, DateOnly(2025, 1, 2)) << "25/12 shows the day comes first";
    EXPECT_EQ(european.lines[0].amount, Money(-100050));
    // Read month first, 25/12 has no valid month and fails, while 02/01 still reads as 1 February;
    // hence one failure, not two.
    EXPECT_EQ(readQifStatement(dayFirst, DateOrder::monthFirst).failed.size(), 1u) << "the order asked for wins";
}

TEST(QifReaderTest, PassesOverOtherSectionsAndReportsBrokenRecords) {
    // Only the first Bank record is whole. The others lack a date, lack an amount, hold an
    // impossible date, hold a word for an amount, or are never closed; around them stand sections
    // that are not statements.
    const auto statement = readQifStatement(
        "!Option:AutoSwitch\n"
        "!Account\nNCheques\nTBank\n^\n"
        "!Clear:AutoSwitch\n"
        "!Type:Cat\nNComida\nE\n^\n"
        "!Type:Bank\n"
        "D01/05/2025\nT-5.00\nPBien\n^\n"
        "T-5.00\nPSin fecha\n^\n"
        "D01/06/2025\nPSin monto\n^\n"
        "D31/06/2025\nT-1.00\n^\n"
        "D01/07/2025\nTdiez\n^\n"
        "D01/08/2025\nT0.00\n^\n"
        "!Type:Invst\nD01/09/2025\nNBuy\nT-100.00\n^\n"
        "!Type:Bank\nD01/10/2025\nT-7.00\nPCortado\n");
    ASSERT_EQ(statement.lines.size(), 1u);
    EXPECT_EQ(statement.lines[0].description, "Bien");
    // Failures carry the line where their record starts, counted over the whole text with the
    // skipped sections: the record without a date starts at 16 and the unclosed one at 37.
    // 31/06/2025 fails in either order, as June has 30 days and there is no month 31.
    EXPECT_EQ(statement.failed, (std::vector<OmittedLine>{
                                    {16, "Registro sin fecha (D)"},
                                    {19, "Registro sin monto (T)"},
                                    {22, "Fecha ilegible: «31/06/2025»"},
                                    {25, "Monto ilegible: «diez»"},
                                    {37, "Registro sin cerrar al final del archivo (falta «^»): el archivo parece cortado"},
                                }));
    // The zero amount and the investment record appear neither as lines nor as failures; a single
    // ignored entry is reported.
    EXPECT_EQ(statement.ignored.size(), 1u);
    // Without a header the whole text is refused with an exception, unlike a broken record, which
    // is only listed.
    EXPECT_THROW(readQifStatement("D01/01/2025\nT-1.00\n^\n"), StatementReadError) << "no section header";
}

}  // namespace
}  // namespace lumarest::testing
