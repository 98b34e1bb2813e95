/*
 * Builds the CSV text in one pass: signedAmount settles whose view gives the sign, and field
 * quotes the free text. Date, amount and type go in without passing through field.
 */
#include "data/import/csv_export.h"

#include "domain/usecases/import/amount_text.h"

namespace lumarest {
namespace {

// Edge spaces force quotes too, as a reader that trims plain cells would lose them. Inner quotes
// are doubled: 5" pipe becomes "5"" pipe".
std::string field(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos || text.starts_with(' ') ||
                       text.ends_with(' ');
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

Money signedAmount(const Transaction& t, std::optional<TargetKind> holder) {
    if (holder) return signedAmountOn(t, *holder).value_or(Money::zero());
    // A named account is tried before the card. The last fallback asks for the account again, and
    // settles for zero when nothing applies.
    if (t.account)
        if (const auto onAccount = signedAmountOn(t, TargetKind::account)) return *onAccount;
    if (const auto onCard = signedAmountOn(t, TargetKind::card)) return *onCard;
    return signedAmountOn(t, TargetKind::account).value_or(Money::zero());
}

}  // namespace

std::string statementCsv(const std::vector<Transaction>& transactions, std::optional<TargetKind> holder) {
    std::string csv = "Fecha,Descripción,Monto,Categoría,Tipo,Cuenta,Tarjeta\r\n";
    for (const auto& t : transactions) {
        csv += t.date.format() + ',' + field(t.description) + ',' + plainAmount(signedAmount(t, holder)) + ',' +
               field(t.category) + ',' + std::string(nameOf(t.type)) + ',' + field(t.account.value_or("")) + ',' +
               field(t.card.value_or("")) + "\r\n";
    }
    return csv;
}

}  // namespace lumarest
