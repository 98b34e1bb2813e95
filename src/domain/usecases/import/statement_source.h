#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/usecases/import/csv_mapping.h"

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

}  // namespace lumarest
