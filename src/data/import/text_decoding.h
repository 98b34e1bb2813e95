#pragma once

#include <string>
#include <string_view>

#include "domain/usecases/import/statement_formats.h"

namespace lumarest {

struct DecodedText {
    std::string text;  // UTF-8, without a byte-order mark
    TextEncoding encoding = TextEncoding::utf8;
};

// A statement file's text in UTF-8. Banks write UTF-8 (with or without a
// byte-order mark) or Windows-1252 (a superset of Latin-1's printable
// characters): bytes that are valid UTF-8 are taken as such, since text in
// Windows-1252 with accents almost never is; anything else is converted from
// Windows-1252. Throws StatementReadError for a file that is not text (a
// spreadsheet, a PDF, other binary data) or is in UTF-16.
DecodedText decodeStatementText(std::string_view bytes);

// Windows-1252 bytes as UTF-8; its five unassigned bytes become the C1
// controls of the same number, as Latin-1 has them.
std::string windows1252ToUtf8(std::string_view bytes);

}  // namespace lumarest
