#pragma once

#include <string_view>

#include "domain/usecases/import/statement.h"

namespace lumarest {

// The movements of an OFX statement, 1.x (SGML) or 2.x (XML), QFX included,
// read with libofx: each one's bank identifier (FITID; empty stays empty),
// date posted (else the date initiated) in the local time zone, amount,
// and name (else memo); the statement's ledger balance (LEDGERBAL). Source
// lines are those of each <STMTTRN>. libofx converts a CHARSET:1252 file to
// UTF-8; a text it leaves in another encoding is read as Windows-1252.
// Throws StatementReadError for a file cut before </OFX>, one libofx finds no
// statement in, one the bank marked as an error, or one holding several
// accounts' statements.
BankStatement readOfxStatement(std::string_view bytes);

}  // namespace lumarest
