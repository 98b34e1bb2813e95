#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace lumarest {

// Reads a stream line by line, never holding more than a bound of one line.
class BoundedLineReader {
public:
    enum class Outcome {
        line,     // `line` holds the next line, without its "\n"
        tooLong,  // a line longer than the bound was skipped to its end, unread
        end,      // nothing is left
    };

    BoundedLineReader(std::istream& in, std::size_t maxLineBytes) : in_(in), maxLineBytes_(maxLineBytes) {}

    // The next line; a last line without "\n" counts as a line.
    Outcome next(std::string& line);

private:
    std::istream& in_;
    std::size_t maxLineBytes_;
};

}  // namespace lumarest
