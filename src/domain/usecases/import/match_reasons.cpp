/*
 * Words a match in Spanish by what agrees and what differs: the two certain kinds have their own
 * sentences, and a near-date match also names the stored transaction.
 */
#include "domain/usecases/import/match_reasons.h"

#include <cstdlib>

namespace lumarest {
namespace {

std::string daysApart(int days) {
    // The difference is signed, as the line may be dated before or after the stored transaction.
    const int n = std::abs(days);
    return std::to_string(n) + (n == 1 ? " día" : " días");
}

}  // namespace

std::string matchReason(const LineMatch& match, const StatementLine& line, const Transaction* matched) {
    if (match.tier == MatchTier::notInLedger || !matched) return {};
    switch (match.basis) {
    case MatchBasis::bankId:
        return "Ya importado: el banco le dio el mismo identificador (" + line.fitId + ")";
    case MatchBasis::sameDetails:
        return "Ya está en el libro con la misma fecha, monto y descripción";
    default:
        break;
    }
    const std::string stored = "«" + matched->description + "» del " + matched->date.format();
    const bool sameText = matchingText(matched->description) == matchingText(line.description);
    // The description must differ here: with the amount, date and text all equal, the matcher
    // would already have paired the two as sameDetails.
    if (match.days == 0) return "Mismo monto y fecha, con otra descripción: " + stored;
    if (sameText) return "Mismo monto y descripción, con " + daysApart(match.days) + " de diferencia: " + stored;
    return "Mismo monto con " + daysApart(match.days) + " de diferencia y otra descripción: " + stored;
}

}  // namespace lumarest
