#pragma once

#include <string>
#include <string_view>

namespace lumarest {

// A text from a statement as the ledger keeps it: control characters (line
// breaks inside a quoted field, tabs) as spaces, without surrounding space.
std::string statementText(std::string_view text);

}  // namespace lumarest
