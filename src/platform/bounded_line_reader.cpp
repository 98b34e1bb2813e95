/*
 * Splits a stream into lines under a byte bound, taking characters straight from its buffer and
 * dropping the rest of an overlong line as it goes.
 */
#include "platform/bounded_line_reader.h"

namespace lumarest {

BoundedLineReader::Outcome BoundedLineReader::next(std::string& line) {
    line.clear();
    std::streambuf& source = *in_.rdbuf();
    bool tooLong = false;
    bool readAny = false;
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        readAny = true;
        if (c == '\n') return tooLong ? Outcome::tooLong : Outcome::line;
        if (tooLong) continue;
        // With a bound of 3, "abc\n" passes and the d of "abcd" trips this.
        if (line.size() == maxLineBytes_) {
            tooLong = true;
            std::string().swap(line);  // give the memory back at once
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (tooLong) return Outcome::tooLong;
    return readAny ? Outcome::line : Outcome::end;
}

}  // namespace lumarest
