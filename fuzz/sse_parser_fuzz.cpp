// The event-stream parser: no crash on any bytes, and the same events however
// the body is cut into pieces.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/sse_parser.h"
#include "platform/stream_format_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lumarest::SseEvent;
    try {
        lumarest::SseParser whole(4096);
        const std::vector<SseEvent> expected = whole.feed(bodyOf(data, size));
        lumarest::SseParser pieces(4096);
        std::vector<SseEvent> events;
        for (auto piece : piecesOf(data, size)) {
            auto more = pieces.feed(piece);
            events.insert(events.end(), more.begin(), more.end());
        }
        if (events != expected) std::abort();
    } catch (const lumarest::StreamFormatError&) {
        // A line over the limit is refused, not grown.
    }
    return 0;
}
