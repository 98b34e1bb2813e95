#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace lumarest {

// The words of a text: runs of letters and digits, any byte above ASCII
// counting as a letter (so accented UTF-8 letters stay inside their word).
inline std::vector<std::string_view> wordsOf(std::string_view text) {
    const auto inWord = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !inWord(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && inWord(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

inline bool hasDigit(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Shorter words ("de", "la", "s.a") say nothing of a merchant.
inline constexpr std::size_t kShortestWord = 3;

}  // namespace lumarest
