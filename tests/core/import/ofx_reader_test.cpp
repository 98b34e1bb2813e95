// OFX and QFX statements through libofx: 1.02 SGML with unclosed elements, an
// empty FITID and CHARSET:1252; 2.11 XML; a card's QFX; and the files to refuse.

#include <gtest/gtest.h>

#include "data/import/ofx_reader.h"
#include "domain/usecases/import/statement_read_error.h"
#include "import_samples.h"

namespace lumarest::testing {
namespace {

// Builds one account's statement with its leaf elements left unclosed, as SGML allows. A test can
// replace the whole status block to make the bank report an error, or pass no transactions at all.
std::string bankStatement(const std::string& account, const std::string& transactions,
                          const std::string& status = "<CODE>0\n<SEVERITY>INFO\n") {
    return "<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n" + status + "</STATUS>\n<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n"
           "<BANKID>1\n<ACCTID>" + account + "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n" +
           transactions + "</BANKTRANLIST>\n</STMTRS>\n</STMTTRNRS>\n";
}

// Wraps statements in a 1.02 header; the blank line separates that header from the SGML body. With
// an empty argument the result is well formed but holds no statement, which is one of the refused
// cases.
std::string ofxFile(const std::string& statements) {
    return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
           "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<BANKMSGSRSV1>\n" +
           statements + "</BANKMSGSRSV1>\n</OFX>\n";
}

// A closed transaction, reused under two account numbers to build the file that mixes accounts.
const std::string kOneTransaction =
    "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20250301\n<TRNAMT>-1.00\n<FITID>A1\n<NAME>Uno\n</STMTTRN>\n";

TEST(OfxReaderTest, ReadsAnSgmlStatementInWindows1252) {
    const auto statement = readOfxStatement(sampleBytes("statement_102.ofx"));
    // The first number of a line is its place in the file and amounts are in cents, so Money(-475)
    // is -4.75. The accented names prove that the 1252 bytes were converted to UTF-8.
    EXPECT_EQ(statement.lines, (std::vector<StatementLine>{
                                   {39, DateOnly(2025, 3, 4), Money(-475), "CAFÉ CENTRAL", "", "2025030401"},
                                   {46, DateOnly(2025, 3, 5), Money(150000), "SALARIO", "", "2025030502"},
                                   {54, DateOnly(2025, 3, 12), Money(-6000), "CAJERO AUTOMÁTICO", "", ""},
                               }))
        << "the empty FITID stays empty";
    ASSERT_TRUE(statement.balance);
    // The balance is the bank's own figure, not a sum: the three lines add up to 1435.25, while
    // the file states 1935.25.
    EXPECT_EQ(*statement.balance, (StatementBalance{Money(193525), DateOnly(2025, 3, 31)}));
}

TEST(OfxReaderTest, ReadsXmlStatementsAndACardsQfx) {
    const auto xml = readOfxStatement(sampleBytes("statement_211.ofx"));
    // The same fields come out of XML as out of SGML, including the position of each transaction
    // in the file.
    EXPECT_EQ(xml.lines, (std::vector<StatementLine>{
                             {25, DateOnly(2025, 4, 3), Money(-2310), "Librería Ñandú", "", "X-1001"},
                             {32, DateOnly(2025, 4, 30), Money(107), "Intereses", "", "X-1002"},
                         }));
    EXPECT_EQ(xml.balance->amount, Money(97797));

    const auto card = readOfxStatement(sampleBytes("card.qfx"));
    ASSERT_EQ(card.lines.size(), 3u);
    EXPECT_EQ(card.lines[0].amount, Money(-8990)) << "a charge is negative";
    EXPECT_EQ(card.lines[2].amount, Money(20000)) << "a payment is positive";
    // What is owed on a card is negative too, the same sign as a charge.
    EXPECT_EQ(card.balance->amount, Money(-10589));
}

TEST(OfxReaderTest, RefusesCutForeignMixedAndFailedFiles) {
    // Each case pairs a file with words its message must contain: one cut after 900 bytes, one
    // without a statement, one with two accounts, and one whose status is an error, where the
    // bank's own message has to reach the user.
    const std::pair<std::string, std::string> cases[] = {
        {sampleBytes("statement_102.ofx").substr(0, 900), "incompleto"},
        {ofxFile(""), "no tiene un extracto"},
        {ofxFile(bankStatement("111", kOneTransaction) + bankStatement("222", kOneTransaction)), "varias cuentas (111, 222)"},
        {ofxFile(bankStatement("111", "", "<CODE>2000\n<SEVERITY>ERROR\n<MESSAGE>Cuenta bloqueada\n")), "Cuenta bloqueada"},
    };
    for (const auto& [bytes, words] : cases) {
        try {
            // Another exception type is not caught here and fails the test, so the refusal has to
            // be a StatementReadError.
            readOfxStatement(bytes);
            ADD_FAILURE() << "accepted: " << words;
        } catch (const StatementReadError& error) {
            EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
        }
    }
}

TEST(OfxReaderTest, ReadsAStatementWhoseTransactionsLackTheirClosingTags) {
    // Each transaction takes six lines and the next one begins where a closing tag would stand, so
    // the reader must split them at the opening tag.
    const std::string unclosed =
        "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20250301\n<TRNAMT>-1.00\n<FITID>A1\n<NAME>Uno\n"
        "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20250302\n<TRNAMT>-2.00\n<FITID>A2\n<NAME>Dos\n";
    const auto statement = readOfxStatement(ofxFile(bankStatement("111", unclosed)));
    ASSERT_EQ(statement.lines.size(), 2u);
    EXPECT_EQ(statement.lines[0].fitId, "A1");
    EXPECT_EQ(statement.lines[0].description, "Uno");
    EXPECT_EQ(statement.lines[1].fitId, "A2");
    // Six lines per transaction put the second exactly six below the first, which shows that
    // positions refer to the file as given and not to a repaired copy.
    EXPECT_EQ(statement.lines[1].sourceLine, statement.lines[0].sourceLine + 6);
    EXPECT_EQ(statement.lines[1].amount, Money(-200));
}

}  // namespace
}  // namespace lumarest::testing
