#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/usecases/import/statement_formats.h"

namespace lumarest {

// One row of a CSV file and the line it starts on (from 1; a quoted field
// may run over several lines).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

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

// Changes the user asked for: a column by its name (folded) or its number
// from 1, an empty text to drop an optional one; the date order, decimal mark
// and sign. Giving `amount` drops debit and credit, and the other way round.
struct CsvMappingEdit {
    std::map<CsvRole, std::string> columns;
    std::optional<DateOrder> dateOrder;
    std::optional<DecimalMark> decimalMark;
    std::optional<bool> invertSign;
};

}  // namespace lumarest
