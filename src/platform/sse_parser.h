#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumarest {

// One server-sent event. `event` is empty when the stream named no type
// (the browser's "message").
struct SseEvent {
    std::string event;
    std::string data;
    std::string id;
    bool operator==(const SseEvent&) const = default;
};

// Reads a text/event-stream body fed in pieces of any size, as the HTML
// standard's event-stream interpretation: lines end in CRLF, LF or CR; a line
// starting with ":" is a comment; "data" lines join with "\n"; a blank line
// dispatches the event, unless it has no data. An event still open when the
// body ends is not dispatched.
class SseParser {
public:
    // A line longer than `maxLineBytes` raises StreamFormatError instead of growing without end.
    explicit SseParser(std::size_t maxLineBytes = 16 * 1024 * 1024) : maxLineBytes_(maxLineBytes) {}

    // The events completed by `bytes`, in order.
    std::vector<SseEvent> feed(std::string_view bytes);

private:
    void processLine(std::string_view line, std::vector<SseEvent>& out);

    std::size_t maxLineBytes_;
    std::string line_;
    bool afterCarriageReturn_ = false;  // a LF right after a CR ends no second line
    bool atStreamStart_ = true;         // a leading byte-order mark is dropped
    std::string event_;
    std::string data_;
    bool hasData_ = false;
    std::string lastId_;
};

}  // namespace lumarest
