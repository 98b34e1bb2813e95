#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"

namespace lumarest {

// One movement of a bank or card statement, as the file gives it.
struct StatementLine {
    int sourceLine = 0;  // the file's line where the movement starts, from 1
    DateOnly date;
    // Signed as the bank writes it: negative takes money out of the account,
    // or is a charge on a card; positive brings money in, or pays the card.
    Money amount;
    std::string description;
    std::string fileCategory;  // the file's own category text; empty when it has none
    std::string fitId;         // the bank's identifier of the movement (OFX FITID); empty when none

    bool operator==(const StatementLine&) const = default;
};

// A line of the file that is left out, and why, in Spanish.
struct OmittedLine {
    int sourceLine = 0;
    std::string reason;

    bool operator==(const OmittedLine&) const = default;
};

// The balance the bank states (OFX LEDGERBAL, a CSV balance column).
struct StatementBalance {
    Money amount;
    std::optional<DateOnly> date;

    bool operator==(const StatementBalance&) const = default;
};

struct BankStatement {
    std::vector<StatementLine> lines;
    // Lines that could not be read (a date or amount that is no date or
    // amount): while there is one, nothing is imported.
    std::vector<OmittedLine> failed;
    // Lines read but with nothing to record (an amount of zero): listed only.
    std::vector<OmittedLine> ignored;
    std::optional<StatementBalance> balance;
};

}  // namespace lumarest
