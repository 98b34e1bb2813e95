/*
 * Brings a statement file's bytes to UTF-8, or refuses them with advice on what to save instead.
 * decodeStatementText first rules out known foreign formats and binary data, then keeps valid
 * UTF-8 as it is and sends the rest through windows1252ToUtf8.
 */
#include "data/import/text_decoding.h"

#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

// U+0080 to U+009F in Windows-1252.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, as callers pass only single bytes and entries of kHighControls, all
// below U+10000. 0x20AC, the euro sign, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Text has few control characters besides line breaks and tabs; binary data
// has many, and NUL bytes.
bool looksBinary(std::string_view bytes) {
    std::size_t controls = 0;
    for (unsigned char byte : bytes) {
        if (byte == 0) return true;
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F) ++controls;
    }
    // Up to 8 control characters pass in a file of any size; beyond that they must exceed one
    // percent. In 1000 bytes 10 still pass and 11 do not.
    return controls > 8 && controls * 100 > bytes.size();
}

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char byte : bytes) {
        if (byte < 0x80) out += static_cast<char>(byte);
        else if (byte < 0xA0) appendUtf8(out, kHighControls[byte - 0x80]);
        else appendUtf8(out, byte);
    }
    return out;
}

DecodedText decodeStatementText(std::string_view bytes) {
    // These signatures go before looksBinary, which would catch many such files too, but with a
    // message that does not tell the user what to do.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw StatementReadError("El archivo está en UTF-16: guárdalo como texto UTF-8 o Windows-1252 y vuelve a importarlo");
    if (bytes.starts_with("PK\x03\x04"))
        throw StatementReadError("El archivo es una hoja de cálculo o un archivo comprimido: guárdalo como CSV y vuelve a importarlo");
    if (bytes.starts_with("%PDF"))
        throw StatementReadError("El archivo es un PDF: descarga el extracto del banco en CSV, OFX o QIF");
    // Must precede the UTF-8 test: NUL and other control bytes are valid UTF-8.
    if (looksBinary(bytes)) throw StatementReadError("El archivo no es de texto: no parece un extracto en CSV, OFX o QIF");
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom) bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return {std::string(bytes), bom ? TextEncoding::utf8WithBom : TextEncoding::utf8};
    return {windows1252ToUtf8(bytes), TextEncoding::windows1252};
}

}  // namespace lumarest
