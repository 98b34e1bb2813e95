/*
 * Walks a stream through one block of up to 64 KiB. base_ is the stream offset of the block's
 * first byte and at_ the cursor inside it, so their sum is the offset of the next byte, while the
 * stream's own position runs ahead. Reading goes through peek(), which may replace the block: a
 * pointer into it holds only until the next peek().
 */
#include "data/backup/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

ByteReader::ByteReader(std::istream& in) : in_(in), base_(in.tellg()) {
    // tellg() gives -1 on a failed stream or one without positions, and no offset could be counted
    // from that.
    if (base_ < 0) throw BackupFormatException("No se pudo leer el backup");
}

char ByteReader::take() {
    if (peek() < 0) throw BackupFormatException("El archivo no es un backup válido: no es JSON");
    return buffer_[at_++];
}

void ByteReader::skipSpace() {
    for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek()) ++at_;
}

void ByteReader::expect(char c) {
    skipSpace();
    if (take() != c) throw BackupFormatException("El archivo no es un backup válido: no es JSON");
}

void ByteReader::takePlain(std::string* out, std::size_t most) {
    while (most > 0 && peek() >= 0) {
        const char* start = buffer_.data() + at_;
        const std::size_t left = std::min(most, buffer_.size() - at_);
        const auto* quote = static_cast<const char*>(std::memchr(start, '"', left));
        // Searching for the backslash only up to the quote makes a hit the earlier of the two: in
        // ab\c" the run taken is ab.
        const auto* slash = static_cast<const char*>(std::memchr(start, '\\', quote ? quote - start : left));
        const char* stop = slash ? slash : quote;
        const std::size_t plain = stop ? static_cast<std::size_t>(stop - start) : left;
        if (out) out->append(start, plain);
        at_ += plain;
        most -= plain;
        if (stop) return;
    }
}

bool ByteReader::refill() {
    // buffer_ still has the size of the block just used up, so base_ must move before the resize;
    // the first time it is empty and adds 0.
    base_ += static_cast<std::streamoff>(buffer_.size());
    buffer_.resize(kReadSize);
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.resize(static_cast<std::size_t>(in_.gcount()));
    at_ = 0;
    return !buffer_.empty();
}

}  // namespace lumarest
