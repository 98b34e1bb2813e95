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

// Whether folded `description` or `category` contains the folded query; one
// buffer serves a whole scan. An empty query matches every text.
class FoldedTextMatcher {
public:
    explicit FoldedTextMatcher(std::string_view query) : needle_(foldForSearch(query)) {}
    const std::string& needle() const { return needle_; }
    bool operator()(std::string_view description, std::string_view category);

private:
    std::string needle_;
    std::string folded_;
};

// Whether a text is valid UTF-8 without NUL characters: the texts whose
// substrings a character-based index finds exactly.
bool isIndexableText(std::string_view text);

}  // namespace lumarest
