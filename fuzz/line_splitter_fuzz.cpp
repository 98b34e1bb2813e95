// The newline-delimited splitter: no crash on any bytes, the same lines however
// the body is cut, and no line holding a line break.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/line_splitter.h"
#include "platform/stream_format_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        lumarest::LineSplitter whole(4096);
        std::vector<std::string> expected = whole.feed(bodyOf(data, size));
        if (auto last = whole.finish()) expected.push_back(*last);
        lumarest::LineSplitter pieces(4096);
        std::vector<std::string> lines;
        for (auto piece : piecesOf(data, size)) {
            auto more = pieces.feed(piece);
            lines.insert(lines.end(), more.begin(), more.end());
        }
        if (auto last = pieces.finish()) lines.push_back(*last);
        if (lines != expected) std::abort();
        for (const auto& line : lines) {
            if (line.find('\n') != std::string::npos) std::abort();
        }
    } catch (const lumarest::StreamFormatError&) {
    }
    return 0;
}
