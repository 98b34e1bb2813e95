#pragma once

#include <string>
#include <string_view>

namespace lumarest {

// The form in which search texts are compared: every letter in lower case
// (accented capitals included), then the accented vowels, ñ and ç replaced by
// their plain letters. Bytes that are not valid UTF-8 are kept as they are.
std::string foldForSearch(std::string_view text);
// The same into `out` (reusing its storage), for scans over many texts.
void foldForSearch(std::string_view text, std::string& out);

}  // namespace lumarest
