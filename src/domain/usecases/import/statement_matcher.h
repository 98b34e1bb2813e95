#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/usecases/import/import_target.h"
#include "domain/usecases/import/statement.h"

namespace lumarest {

// A stored transaction of the import's account or card, with the bank's
// identifier it was imported with (empty when it was typed, or the file had none).
struct HeldTransaction {
    Transaction transaction;
    std::string fitId;
};

// Where a statement line stands against the ledger.
enum class MatchTier {
    notInLedger,  // recorded by the import
    same,         // already in the ledger: skipped
    probable,     // perhaps already in the ledger: shown with its match, left out unless chosen
};

enum class MatchBasis {
    none,
    bankId,       // the same FITID (and amount) on the same account or card
    sameDetails,  // the same amount, date and description
    nearDate,     // the same amount within kProbableDays, any description
};

struct LineMatch {
    MatchTier tier = MatchTier::notInLedger;
    MatchBasis basis = MatchBasis::none;
    std::optional<std::size_t> held;  // index of the matched held transaction
    int days = 0;                     // the line's date minus the matched transaction's

    bool operator==(const LineMatch&) const = default;
};

// How far apart a late-posted charge and the one the user typed may be dated.
inline constexpr int kProbableDays = 7;

// Matches the lines to the held transactions in three rounds, each over every
// line before the next: the same bank identifier, then the same amount, date
// and description, then the same amount at the nearest date within
// kProbableDays. A held transaction answers for one line at most, so three
// identical lines against two stored ones leave one line unmatched. Returns
// one match per line, in the lines' order.
std::vector<LineMatch> matchStatementLines(const std::vector<StatementLine>& lines,
                                           const std::vector<HeldTransaction>& held, TargetKind kind);

// A description as matching compares it: folded (lower case, no accents), its
// runs of white space made one space, without surrounding space.
std::string matchingText(std::string_view description);

}  // namespace lumarest
