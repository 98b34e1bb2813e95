/*
 * Turns stream pieces into events: feed gathers characters into a line and hands each finished
 * line to processLine, which fills the pending event until a blank line emits it. The unfinished
 * line, pending fields and flags are members, so a piece may end anywhere.
 */
#include "platform/sse_parser.h"

#include "platform/stream_format_error.h"

namespace lumarest {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

std::vector<SseEvent> SseParser::feed(std::string_view bytes) {
    std::vector<SseEvent> events;
    for (char c : bytes) {
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (c == '\n') continue;
        }
        if (c == '\r' || c == '\n') {
            // Kept between calls, so a CRLF split over two pieces still ends one line.
            afterCarriageReturn_ = c == '\r';
            processLine(line_, events);
            line_.clear();
            continue;
        }
        line_.push_back(c);
        if (atStreamStart_) {
            // While the line could still become the mark it is held back; after a mismatch its
            // bytes stay as ordinary text.
            if (kByteOrderMark.starts_with(line_)) {
                if (line_.size() == kByteOrderMark.size()) {
                    line_.clear();
                    atStreamStart_ = false;
                }
                continue;
            }
            atStreamStart_ = false;
        }
        if (line_.size() > maxLineBytes_) throw StreamFormatError("Línea de eventos demasiado larga");
    }
    return events;
}

void SseParser::processLine(std::string_view line, std::vector<SseEvent>& out) {
    atStreamStart_ = false;
    if (line.empty()) {
        // lastId_ is not cleared below, so later events without an id carry the same one.
        if (hasData_) out.push_back({event_, data_, lastId_});
        event_.clear();
        data_.clear();
        hasData_ = false;
        return;
    }
    if (line.front() == ':') return;
    const auto colon = line.find(':');
    // Without a colon the whole line is the field name and the value stays empty.
    std::string_view field = line.substr(0, colon);
    std::string_view value;
    if (colon != std::string_view::npos) {
        value = line.substr(colon + 1);
        if (value.starts_with(' ')) value.remove_prefix(1);
    }
    if (field == "data") {
        if (hasData_) data_.push_back('\n');
        data_.append(value);
        hasData_ = true;
        // Many short data lines could outgrow the line limit once joined, so the sum is checked
        // too.
        if (data_.size() > maxLineBytes_) throw StreamFormatError("Evento demasiado largo");
    } else if (field == "event") {
        event_.assign(value);
    } else if (field == "id" && value.find('\0') == std::string_view::npos) {
        lastId_.assign(value);
    }
    // "retry" and unknown fields change nothing a reader of this client needs.
}

}  // namespace lumarest
