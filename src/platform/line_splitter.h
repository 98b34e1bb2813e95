#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarest {

// Splits a newline-delimited body (NDJSON) fed in pieces of any size into its
// lines, without the "\n" and without a "\r" before it. Bytes are not decoded:
// a multi-byte UTF-8 character split between pieces comes out whole.
class LineSplitter {
public:
    // A line longer than `maxLineBytes` raises StreamFormatError instead of growing without end.
    explicit LineSplitter(std::size_t maxLineBytes = 16 * 1024 * 1024) : maxLineBytes_(maxLineBytes) {}

    // The lines completed by `bytes`, in order.
    std::vector<std::string> feed(std::string_view bytes);
    // The last line when the body did not end with a line break.
    std::optional<std::string> finish();

private:
    std::size_t maxLineBytes_;
    std::string pending_;
};

}  // namespace lumarest
