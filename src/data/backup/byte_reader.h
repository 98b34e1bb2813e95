#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace lumarest {

// Reads a stream through a buffer of its own, byte by byte or in runs, and
// knows the offset of each byte: what the envelope's readers walk the file
// with. Reading past the end throws BackupFormatException ("no es JSON").
class ByteReader {
public:
    // Starts at the stream's current position.
    explicit ByteReader(std::istream& in);

    // The next byte, or -1 at the end.
    int peek() {
        if (at_ == buffer_.size() && !refill()) return -1;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    char take();
    std::streamoff offset() const { return base_ + static_cast<std::streamoff>(at_); }
    void skipSpace();
    // Skips space, then takes `c` or throws.
    void expect(char c);
    // Takes the bytes before the next quote or backslash, at most `most`,
    // appending them to `out` unless it is null.
    void takePlain(std::string* out, std::size_t most = std::string::npos);

private:
    bool refill();

    std::istream& in_;
    std::streamoff base_;
    std::string buffer_;
    std::size_t at_ = 0;
};

}  // namespace lumarest
