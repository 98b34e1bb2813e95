/*
 * Folds texts to lower case without common accents, so that a search compares plain forms.
 * FoldedTextMatcher folds the query once, then each description and category into one reused
 * buffer. isIndexableText decodes with the same library but only tests the text and changes
 * nothing.
 */
#include "domain/usecases/reports/search_text.h"

#include <utf8proc.h>

namespace lumarest {
namespace {

// The 24 accented lower-case letters a search ignores the accent of.
utf8proc_int32_t plainLetter(utf8proc_int32_t c) {
    // Only single code points are listed, so a letter followed by a separate combining accent
    // keeps that accent.
    switch (c) {
        case U'á': case U'à': case U'ä': case U'â': case U'ã': return U'a';
        case U'é': case U'è': case U'ë': case U'ê': return U'e';
        case U'í': case U'ì': case U'ï': case U'î': return U'i';
        case U'ó': case U'ò': case U'ö': case U'ô': case U'õ': return U'o';
        case U'ú': case U'ù': case U'ü': case U'û': return U'u';
        case U'ñ': return U'n';
        case U'ç': return U'c';
        default: return c;
    }
}

}  // namespace

void foldForSearch(std::string_view text, std::string& out) {
    // `text` must not view the storage of `out`, which is emptied before the text is read.
    out.clear();
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {  // ASCII, most of every text: no decoding needed
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++i;
            continue;
        }
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        // Stepping over one bad byte lets decoding resume at the next one, and guarantees that the
        // loop ends.
        if (length <= 0) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        utf8proc_uint8_t encoded[4];
        // Lower case comes first because plainLetter knows only small letters: "É" becomes "é",
        // then "e". Four bytes hold any UTF-8 character.
        const auto written = utf8proc_encode_char(plainLetter(utf8proc_tolower(c)), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        i += static_cast<std::size_t>(length);
    }
}

std::string foldForSearch(std::string_view text) {
    std::string out;
    foldForSearch(text, out);
    return out;
}

bool FoldedTextMatcher::operator()(std::string_view description, std::string_view category) {
    foldForSearch(description, folded_);
    // The two texts are searched one after the other, so a match cannot run from the description
    // into the category. Each call overwrites the buffer, so one matcher must not be used by two
    // threads at once.
    if (folded_.find(needle_) != std::string::npos) return true;
    foldForSearch(category, folded_);
    return folded_.find(needle_) != std::string::npos;
}

bool isIndexableText(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        if (length <= 0 || c == 0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace lumarest
