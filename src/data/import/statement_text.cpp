/*
 * Cleans statement text byte by byte, leaving multi-byte UTF-8 characters whole.
 */
#include "data/import/statement_text.h"

#include "domain/usecases/common/text.h"

namespace lumarest {

std::string statementText(std::string_view text) {
    std::string out(trimmedText(text));
    // Unsigned, because accented letters' bytes could otherwise be negative and pass for control
    // characters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // Edge control characters have just become spaces.
    return std::string(trimmedText(out));
}

std::string asciiLowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace lumarest
