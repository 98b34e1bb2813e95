#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/import/csv_mapping.h"
#include "data/import/text_decoding.h"
#include "domain/usecases/import/statement.h"

namespace lumarest {

enum class StatementFormat { csv, ofx, qif };

// "csv", "ofx" (also "qfx") or "qif"; nothing for any other name.
std::optional<StatementFormat> statementFormatNamed(std::string_view name);
// "csv", "ofx", "qif"
const char* statementFormatName(StatementFormat format);

// A statement file opened for import: its format, and for a CSV its rows and
// the columns to read them with (guessed; the caller may change them).
struct StatementSource {
    std::string fileName;
    StatementFormat format = StatementFormat::csv;
    TextEncoding encoding = TextEncoding::utf8;
    std::string content;  // OFX: the bytes as they are; QIF: the text in UTF-8; CSV: none (see records)
    std::vector<CsvRecord> records;
    CsvMapping mapping;
    std::vector<std::string> columnNames;
    std::string layoutKey;  // CSV: identifies the bank's layout, to remember its columns
    std::optional<DateOrder> dateOrder;  // QIF: the order asked for, else the file's
};

// The bytes of the file, refused past kMaxStatementBytes. Throws
// StatementReadError when it cannot be read, is too large or is empty.
std::string readStatementBytes(const std::filesystem::path& file);

// OFX when the bytes hold an OFX header or <OFX>, QIF when they start with a
// "!Type:", "!Account" or "!Option" line, else CSV.
StatementFormat detectStatementFormat(std::string_view bytes);

// Opens the bytes as `format` (detected when absent). Throws StatementReadError
// for a file that is not text, is empty, or a CSV without movements.
StatementSource openStatementSource(std::string fileName, std::string bytes,
                                    std::optional<StatementFormat> format = std::nullopt);

// The statement the source holds (a CSV read with its mapping, checked
// first). Throws StatementReadError when the file or the mapping cannot be read.
BankStatement readStatement(const StatementSource& source);

}  // namespace lumarest
