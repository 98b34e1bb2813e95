#pragma once

#include <string>
#include <string_view>

namespace lumarest {

// A text from a statement as the ledger keeps it: control characters (line
// breaks inside a quoted field, tabs) as spaces, without surrounding space.
std::string statementText(std::string_view text);

// The text with its ASCII letters in lower case: for the formats' own
// keywords ("<STMTTRN>", "!Type:Bank"), which files write in either case.
std::string asciiLowercase(std::string_view text);

}  // namespace lumarest
