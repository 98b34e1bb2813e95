#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/import/csv_table.h"
#include "data/import/statement_numbers.h"

namespace lumarest {

// What each column of a statement CSV holds. Columns are counted from 0.
struct CsvMapping {
    char delimiter = ',';
    bool hasHeader = false;
    int firstRow = 0;  // the header's row, or the first movement's: rows before it are a preamble
    std::optional<int> date;
    std::optional<int> amount;  // one signed amount, or
    std::optional<int> debit;   // money out (its sign is ignored) and
    std::optional<int> credit;  // money in, in two columns
    std::optional<int> description;
    std::optional<int> category;
    std::optional<int> balance;  // the running balance after each movement
    DateOrder dateOrder = DateOrder::dayFirst;
    DecimalMark decimalMark = DecimalMark::point;
    bool invertSign = false;  // for cards that write charges as positive amounts

    bool operator==(const CsvMapping&) const = default;
};

// The roles a column can have, as `--map` names them.
enum class CsvRole { date, amount, debit, credit, description, category, balance };
const std::map<std::string, CsvRole>& csvRoleNames();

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

// Changes the user asked for: a column by its name (folded) or its number
// from 1, an empty text to drop an optional one; the date order, decimal mark
// and sign. Giving `amount` drops debit and credit, and the other way round.
struct CsvMappingEdit {
    std::map<CsvRole, std::string> columns;
    std::optional<DateOrder> dateOrder;
    std::optional<DecimalMark> decimalMark;
    std::optional<bool> invertSign;
};
// Throws StatementReadError naming the file's columns when a column is not one of them.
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
