#pragma once

#include <string>
#include <string_view>

namespace lumarest {

// `text` without leading and trailing white space. Unicode spaces count too
// (no-break space, ideographic space, byte-order mark, ...): a name made of
// them is as empty to the user as one made of ASCII blanks.
std::string_view trimmedText(std::string_view text);

inline bool isBlank(std::string_view text) { return trimmedText(text).empty(); }

// Whether `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF, no truncated sequence. Text from outside (arguments, files,
// network answers) is checked with it before it is stored.
bool isValidUtf8(std::string_view text);

// `text` with each malformed byte written as U+FFFD: for showing text that
// another program stored, without failing on it or changing what is stored.
std::string withMalformedUtf8Replaced(std::string_view text);

}  // namespace lumarest
