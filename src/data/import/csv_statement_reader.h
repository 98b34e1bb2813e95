#pragma once

#include <vector>

#include "data/import/csv_mapping.h"
#include "domain/usecases/import/statement.h"

namespace lumarest {

// The movements of a statement CSV read with `mapping` (checked beforehand
// with checkCsvMapping). A row whose date or amount does not read is a
// failed line, with its line number and why; a row of amount zero is
// ignored. The statement's balance is the balance column's value on the
// latest date (the last such row in file order when the file runs oldest
// first, the first when it runs newest first).
BankStatement readCsvStatement(const std::vector<CsvRecord>& records, const CsvMapping& mapping);

}  // namespace lumarest
