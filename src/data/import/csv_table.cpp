/*
 * Splits CSV text into records in one forward pass, and guesses which delimiter a text uses. A
 * CsvReader holds the position, the line count and the records found so far; read() calls
 * readRecord() until the text or the row limit is reached, one row per call. readCsvRecords() runs
 * it over the whole text and lets its errors out, while sniffCsvDelimiter() runs a fresh reader
 * per candidate over a sample, accepts a cut end and drops a candidate that fails.
 */
#include "data/import/csv_table.h"

#include <algorithm>
#include <map>

#include "data/import/import_limits.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

// Rows beyond the movements: a header and a few lines of preamble.
constexpr std::size_t kMaxCsvRows = kMaxStatementLines + 100;

// What the sniffer reads: enough rows to see the file's shape.
constexpr std::size_t kSniffBytes = 64 * 1024;
constexpr std::size_t kSniffRows = 30;

class CsvReader {
public:
    CsvReader(std::string_view text, char delimiter, std::size_t maxRows)
        : text_(text), delimiter_(delimiter), maxRows_(maxRows) {}

    // Reads until the end of the text or maxRows rows; `cut` says the text may
    // end inside a field (a sample), which is then not an error.
    std::vector<CsvRecord> read(bool cut) {
        while (pos_ < text_.size() && records_.size() < maxRows_) readRecord(cut);
        // Reaching the limit is an error only if text remains: a file of exactly maxRows_ rows
        // passes. Blank rows are never stored, so they do not count.
        if (records_.size() >= maxRows_ && pos_ < text_.size() && !cut)
            throw StatementReadError("El archivo tiene más de " + std::to_string(kMaxStatementLines) +
                                     " movimientos: divídelo en partes");
        // Moves the records out, so a reader serves for one read() only.
        return std::move(records_);
    }

private:
    void readRecord(bool cut) {
        CsvRecord record{.line = line_, .fields = {}};
        std::string field;
        bool quoted = false;
        int quoteLine = line_;
        const auto endField = [&] {
            // Checked before the push, so a row may hold 256 fields and the 257th throws.
            if (record.fields.size() >= kMaxCsvColumns)
                throw StatementReadError("La fila de la línea " + std::to_string(record.line) + " tiene más de " +
                                         std::to_string(kMaxCsvColumns) + " columnas");
            record.fields.push_back(std::move(field));
            field.clear();
        };
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (quoted) {
                ++pos_;
                if (c == '"') {
                    if (pos_ < text_.size() && text_[pos_] == '"') {
                        field += '"';
                        ++pos_;
                    } else {
                        quoted = false;
                    }
                    continue;
                }
                // pos_ is already past c here, so a CR followed by LF is not counted and its LF
                // is: CRLF inside quotes adds one line, not two.
                if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) ++line_;
                append(field, c, record.line);
                continue;
            }
            // A quote opens a quoted field only after nothing or spaces, which are then dropped:
            // in `a, "b"` the second field is `b`. Elsewhere it falls through to append() as an
            // ordinary character.
            if (c == '"' && std::all_of(field.begin(), field.end(), [](char f) { return f == ' '; })) {
                field.clear();
                quoted = true;
                quoteLine = line_;
                ++pos_;
            } else if (c == delimiter_) {
                endField();
                ++pos_;
            } else if (c == '\r' || c == '\n') {
                ++pos_;
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                ++line_;
                break;
            } else {
                append(field, c, record.line);
                ++pos_;
            }
        }
        if (quoted && !cut)
            throw StatementReadError("El archivo termina dentro de un texto entre comillas abierto en la línea " +
                                     std::to_string(quoteLine) + ": parece incompleto");
        // The last field has no delimiter after it, so it is ended here. An empty line thus
        // becomes one empty field, which the blank check drops.
        endField();
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const std::string& f) { return f.find_first_not_of(" \t") == std::string::npos; });
        if (!blank) records_.push_back(std::move(record));
    }

    static void append(std::string& field, char c, int line) {
        if (field.size() >= kMaxFieldBytes)
            throw StatementReadError("Un campo de la fila de la línea " + std::to_string(line) +
                                     " es demasiado largo");
        field += c;
    }

    std::string_view text_;
    char delimiter_;
    std::size_t maxRows_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<CsvRecord> records_;
};

}  // namespace

std::vector<CsvRecord> readCsvRecords(std::string_view text, char delimiter) {
    return CsvReader(text, delimiter, kMaxCsvRows).read(false);
}

char sniffCsvDelimiter(std::string_view text) {
    const std::string_view sample = text.substr(0, kSniffBytes);
    char best = ',';
    std::size_t bestRows = 0, bestFields = 0;
    for (const char delimiter : {',', ';', '\t'}) {
        std::vector<CsvRecord> records;
        try {
            records = CsvReader(sample, delimiter, kSniffRows).read(true);
        } catch (const StatementReadError&) {
            continue;
        }
        // How many rows came out with each field count under this delimiter.
        std::map<std::size_t, std::size_t> rowsWithFields;
        for (const auto& record : records) ++rowsWithFields[record.fields.size()];
        for (const auto& [fields, rows] : rowsWithFields) {
            if (fields < 2) continue;
            // Most rows of equal width win, then the wider row: 30 rows of 4 fields by ';' beat 30
            // rows of 2 by ','. On a full tie the earlier candidate stays.
            if (rows > bestRows || (rows == bestRows && fields > bestFields)) {
                best = delimiter;
                bestRows = rows;
                bestFields = fields;
            }
        }
    }
    return best;
}

}  // namespace lumarest
