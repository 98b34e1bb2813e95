/*
 * Trims, validates and repairs UTF-8 text without changing the caller's bytes. Trimming uses a
 * small decoder of its own, which only has to recognize white space at either end; validation and
 * repair walk the text one sequence at a time through utf8proc. Every loop shortens its view on
 * each pass or leaves, so it ends on malformed input too.
 */
#include "domain/usecases/common/text.h"

#include <utf8proc.h>

namespace lumarest {
namespace {

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// The code point of the UTF-8 sequence text[at, at + length); malformed input
// gives U+FFFD, which is not white space.
char32_t decode(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1) return byte(0) < 0x80 ? byte(0) : 0xFFFD;
    // The lead byte keeps 5, 4 or 3 payload bits and each later byte adds 6. The ideographic space
    // E3 80 80 starts as 3, becomes 0xC0, then 0x3000.
    const unsigned leadBits = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
    char32_t c = byte(0) & leadBits;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return c;
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or an impossible lead counts as one byte, which decode turns into
    // U+FFFD, so trimming stops there.
    return 1;
}

// The length of the well-formed sequence at the start of `text`, 0 when it is malformed.
std::size_t wellFormedLength(std::string_view text) {
    utf8proc_int32_t codePoint = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                         static_cast<utf8proc_ssize_t>(text.size()), &codePoint);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text.front()));
        // The length test comes first because decode reads all the bytes the lead announces, which
        // a truncated sequence does not have.
        if (length > text.size() || !isWhiteSpace(decode(text, 0, length))) break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        // Step back over continuation bytes to the start of the last sequence.
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const std::size_t length = text.size() - start;
        // The bytes stepped over must be exactly what the lead announces. For "a" followed by C2
        // A0, start stops at C2, both lengths are 2, and the no-break space is cut.
        if (sequenceLength(static_cast<unsigned char>(text[start])) != length ||
            !isWhiteSpace(decode(text, start, length)))
            break;
        text.remove_suffix(length);
    }
    return text;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = wellFormedLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string withMalformedUtf8Replaced(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = wellFormedLength(text);
        out += length == 0 ? std::string_view("\uFFFD") : text.substr(0, length);
        // Skipping a single byte after a failure lets the next pass pick up valid text right
        // behind it.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

}  // namespace lumarest
