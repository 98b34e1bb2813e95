#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/usecases/import/csv_mapping.h"

namespace lumarest {

// The rows of CSV text (RFC 4180): fields separated by `delimiter`, rows by
// CRLF, LF or CR; a field in double quotes may hold the delimiter, line breaks
// and "" for a quote. Rows whose fields are all empty are left out. A quote
// inside an unquoted field, or text after a closing quote, is kept as it is.
// Throws StatementReadError when the text ends inside quotes (a cut file), or
// a row, a field or the file exceeds the import limits.
std::vector<CsvRecord> readCsvRecords(std::string_view text, char delimiter);

// The delimiter (',', ';' or tab) that splits the first rows into the same
// number of fields, more than one, most often; ',' when none does.
char sniffCsvDelimiter(std::string_view text);

}  // namespace lumarest
