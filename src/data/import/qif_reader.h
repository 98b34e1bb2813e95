#pragma once

#include <optional>
#include <string_view>

#include "data/import/statement_numbers.h"
#include "domain/usecases/import/statement.h"

namespace lumarest {

// The movements of a QIF file's bank, cash and credit-card sections
// (!Type:Bank, Cash, CCard, Oth A, Oth L); other sections (investments,
// category and class lists, memorised items, account lists) are passed over.
// Each record's D (date), T or U (amount), P (payee, the description; the
// memo M when there is no payee) and L (category; a [transfer] names no
// category) are read; split lines are not: the record's total is its amount.
// Dates read in `order`, else in the order the file's dates show (month first
// when none tells, as Quicken writes them); the decimal mark as its amounts show.
// A record without a date or amount, or whose date or amount does not read,
// or the last one left without its closing "^" (a cut file), is a failed line.
// Throws StatementReadError when the text has no such section, or too many records.
BankStatement readQifStatement(std::string_view text, std::optional<DateOrder> order = std::nullopt);

}  // namespace lumarest
