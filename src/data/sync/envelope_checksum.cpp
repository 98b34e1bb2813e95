/*
 * Gets the checksum stated in a sync envelope without parsing the whole file when it can. The last
 * bytes are read first and walked backwards, which succeeds when the checksum is the envelope's
 * final member. Otherwise the file is read again from the start through EnvelopeReader. The value
 * is returned as written; nothing here compares it with the data.
 */
#include "data/sync/envelope_checksum.h"

#include <algorithm>
#include <fstream>

#include "data/backup/envelope_reader.h"
#include "data/sync/ledger_fingerprint.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a text backwards, token by token, from its end.
class BackwardReader {
public:
    explicit BackwardReader(std::string_view text) : text_(text), at_(text.size()) {}
    void skipSpace() {
        while (at_ > 0 && isJsonSpace(text_[at_ - 1])) --at_;
    }
    // Moves only on a match, apart from skipped space, so a caller can try another token after a
    // failure.
    bool take(std::string_view token) {
        skipSpace();
        if (at_ < token.size() || text_.substr(at_ - token.size(), token.size()) != token) return false;
        at_ -= token.size();
        return true;
    }
    // A JSON string without escapes, ending here; nothing when it is not one.
    std::optional<std::string_view> takeSimpleString() {
        skipSpace();
        // Two characters are the least a string can have, which also keeps close - 1 below from
        // wrapping. For "abc" with its quotes, at_ is 5, close 4 and open 0, leaving abc as
        // content.
        if (at_ < 2 || text_[at_ - 1] != '"') return std::nullopt;
        const std::size_t close = at_ - 1;
        const std::size_t open = text_.rfind('"', close - 1);
        if (open == std::string_view::npos) return std::nullopt;
        const std::string_view content = text_.substr(open + 1, close - open - 1);
        if (content.find('\\') != std::string_view::npos) return std::nullopt;
        at_ = open;
        return content;
    }

private:
    std::string_view text_;
    // Count of characters not yet consumed; the next one read is at at_ - 1.
    std::size_t at_;
};

}  // namespace

std::optional<std::string> checksumInEnvelopeTail(std::string_view tail) {
    BackwardReader reader(tail);
    // Tokens come in reverse: brace, value, colon, name. A checksum inside a nested object fails
    // here, since a second brace stands where the value should be.
    if (!reader.take("}")) return std::nullopt;
    const auto value = reader.takeSimpleString();
    if (!value || !reader.take(":") || !reader.take("\"checksum\"")) return std::nullopt;
    // A member of the envelope itself: the one before it, or the object's start.
    if (!reader.take(",") && !reader.take("{")) return std::nullopt;
    std::string checksum(*value);
    if (!isSha256Fingerprint(checksum)) return std::nullopt;
    return checksum;
}

std::string checksumOfEnvelopeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw BackupFormatException("No se pudo leer " + file.string());
    const auto size = static_cast<std::streamoff>(in.tellg());
    // A file shorter than the tail is read whole, from offset 0.
    const auto start = std::max<std::streamoff>(0, size - static_cast<std::streamoff>(kEnvelopeTailBytes));
    std::string tail(static_cast<std::size_t>(size - start), '\0');
    in.seekg(start);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (const auto checksum = checksumInEnvelopeTail(tail)) return *checksum;

    // A short read leaves failbit set, and seekg would then fail.
    in.clear();
    in.seekg(0);
    const EnvelopeReader envelope(in);
    const auto checksum = envelope.members().find("checksum");
    if (checksum == envelope.members().end() || !checksum->is_string())
        throw BackupFormatException("El archivo de sincronización no tiene la huella de sus datos (checksum)");
    return checksum->get<std::string>();
}

}  // namespace lumarest
