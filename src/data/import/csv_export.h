#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/usecases/import/import_target.h"

namespace lumarest {

// Transactions as a statement CSV (RFC 4180: comma, CRLF, UTF-8) that the
// importer reads back as written: columns Fecha (YYYY-MM-DD), Descripción,
// Monto (signed, a point for the cents), Categoría (the key), Tipo, Cuenta and
// Tarjeta, one row per transaction in the given order. Amounts are signed as
// a statement of `holder` writes them (see signedAmountOn); with no holder,
// as the transaction's account sees it, or its card when it moved no account.
std::string statementCsv(const std::vector<Transaction>& transactions, std::optional<TargetKind> holder);

}  // namespace lumarest
