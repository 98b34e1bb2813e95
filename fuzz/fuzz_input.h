#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Splits a fuzz input into pieces as a network might deliver them: the first
// byte picks the piece size (1 to 256), the rest is the body.
inline std::vector<std::string_view> piecesOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> pieces;
    if (size == 0) return pieces;
    const std::size_t pieceSize = static_cast<std::size_t>(data[0]) + 1;
    std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!body.empty()) {
        pieces.push_back(body.substr(0, pieceSize));
        body.remove_prefix(pieces.back().size());
    }
    return pieces;
}

inline std::string_view bodyOf(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
}
