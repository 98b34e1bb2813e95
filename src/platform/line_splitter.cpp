/*
 * Cuts incoming bytes at each newline and carries the unfinished tail in pending_ from one feed to
 * the next. Feeding "ab\r" and then "\ncd" returns nothing, then "ab"; finish gives "cd".
 */
#include "platform/line_splitter.h"

#include "platform/stream_format_error.h"

namespace lumarest {

namespace {
std::string withoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
}  // namespace

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        // Checked before appending, so pending_ never exceeds the limit; a "\r" counts towards it.
        if (pending_.size() + piece.size() > maxLineBytes_) throw StreamFormatError("Línea demasiado larga");
        pending_.append(piece);
        if (newline == std::string_view::npos) break;
        lines.push_back(withoutCarriageReturn(std::move(pending_)));
        // A moved-from string has unspecified content, so it is emptied before reuse.
        pending_.clear();
        bytes.remove_prefix(newline + 1);
    }
    return lines;
}

std::optional<std::string> LineSplitter::finish() {
    if (pending_.empty()) return std::nullopt;
    std::string last = withoutCarriageReturn(std::move(pending_));
    pending_.clear();
    return last;
}

}  // namespace lumarest
