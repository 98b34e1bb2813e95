// A statement's text in UTF-8 whatever the bank wrote it in, and a clear
// refusal of what is not text.

#include <gtest/gtest.h>

#include "data/import/text_decoding.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest::testing {
namespace {

TEST(TextDecodingTest, KeepsUtf8AndConvertsWindows1252) {
    const auto plain = decodeStatementText("Fecha;Café\n");
    EXPECT_EQ(plain.text, "Fecha;Café\n");
    EXPECT_EQ(plain.encoding, TextEncoding::utf8);

    const auto bom = decodeStatementText("\xEF\xBB\xBF" "Fecha;Ñandú\n");
    EXPECT_EQ(bom.text, "Fecha;Ñandú\n") << "the byte-order mark is dropped";
    EXPECT_EQ(bom.encoding, TextEncoding::utf8WithBom);

    // Latin-1 letters, and the characters only Windows-1252 has in 0x80-0x9F.
    const auto legacy = decodeStatementText("Caf\xE9 \x80 \x93Pe\xF1" "a\x94 \x85 \x81");
    EXPECT_EQ(legacy.text, "Café € “Peña” … \u0081");
    EXPECT_EQ(legacy.encoding, TextEncoding::windows1252);
}

TEST(TextDecodingTest, RefusesWhatIsNotAStatementInText) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xFF\xFE" "F\0e\0", 6), "UTF-16"},
        {std::string("PK\x03\x04\x14\0\x06\0", 8), "hoja de cálculo"},
        {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", "PDF"},
        {std::string("Fecha;Monto\n01/01/2025;\0\0\x01", 26), "no es de texto"},
        {std::string(200, '\x02') + "texto", "no es de texto"},
    };
    for (const auto& [bytes, words] : cases) {
        try {
            decodeStatementText(bytes);
            ADD_FAILURE() << "accepted: " << words;
        } catch (const StatementReadError& error) {
            EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace lumarest::testing
