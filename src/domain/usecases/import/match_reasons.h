#pragma once

#include <string>

#include "domain/usecases/import/statement_matcher.h"

namespace lumarest {

// Why a line matches a stored transaction, in Spanish, for the preview;
// empty for a line not in the ledger.
std::string matchReason(const LineMatch& match, const StatementLine& line, const Transaction* matched);

// Why a card payment line is not recorded.
inline constexpr const char* kPaymentWithoutAccount =
    "Pago de tarjeta sin cuenta de origen: elige la cuenta de la que salió el pago";

}  // namespace lumarest
