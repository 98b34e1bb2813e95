#pragma once

#include <string_view>

namespace lumarest {

// `text` without leading and trailing white space. Unicode spaces count too
// (no-break space, ideographic space, byte-order mark, ...): a name made of
// them is as empty to the user as one made of ASCII blanks.
std::string_view trimmedText(std::string_view text);

inline bool isBlank(std::string_view text) { return trimmedText(text).empty(); }

}  // namespace lumarest
