#pragma once

#include <string>
#include <vector>

#include "domain/usecases/import/csv_mapping.h"

namespace lumarest {

// The columns guessed from the rows: the header's names (in Spanish or
// English: "Fecha", "Concepto", "Importe", "Cargo"/"Abono", "Saldo", ...),
// else what the first rows hold; the date order and decimal mark from the
// values. Rows before the first row of the file's usual width are a preamble.
CsvMapping guessCsvMapping(const std::vector<CsvRecord>& records, char delimiter);

// The columns' names: the header's cells, or "Columna 1", "Columna 2"...
std::vector<std::string> csvColumnNames(const std::vector<CsvRecord>& records, const CsvMapping& mapping);

// Identifies files of one layout (the bank's): the delimiter and the header's
// names, folded; or the width, for files without a header.
std::string csvLayoutKey(const std::vector<CsvRecord>& records, const CsvMapping& mapping);

// Applies the user's changes (CsvMappingEdit). Throws StatementReadError naming the file's columns when a column is not one of them.
void applyCsvMappingEdit(CsvMapping& mapping, const std::vector<std::string>& columnNames, const CsvMappingEdit& edit);

// Throws StatementReadError when the mapping lacks the date or an amount, or
// names a column the file does not have.
void checkCsvMapping(const CsvMapping& mapping, std::size_t columnCount);

// The roles, order, mark and sign as text to remember for a layout, and back
// onto a mapping guessed for a new file of that layout (its header and
// preamble stay as found). Text that does not read leaves the mapping alone.
std::string encodeCsvColumns(const CsvMapping& mapping);
void applyRememberedCsvColumns(CsvMapping& mapping, const std::string& remembered, std::size_t columnCount);

}  // namespace lumarest
