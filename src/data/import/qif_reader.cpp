/*
 * Reads QIF text in two passes. qifRecords() walks the lines, follows the section headers and
 * gathers the raw fields of each record in a transaction section; readQifStatement() then converts
 * them. The split lets the date order and decimal mark be guessed from all the records before the
 * first one is parsed. A bad record becomes a failed line and the rest go on, while a missing
 * section header or too many records throws.
 */
#include "data/import/qif_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/import/import_limits.h"
#include "data/import/statement_text.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

// A record's fields by their one-letter codes (the first of each).
struct QifRecord {
    int line = 0;
    // Set only by a "^" line; it stays false for a record that the end of the text interrupts.
    bool closed = false;
    std::string date, amount, payee, memo, category;
};

bool isTransactionSection(std::string_view header) {
    // The caller must have matched "!type:" already, since its six characters are cut off
    // unchecked. The result is trimmed, so "!Type:Oth A " compares as "oth a".
    const std::string lowered = asciiLowercase(header.substr(6));
    const std::string_view type = trimmedText(lowered);
    return type == "bank" || type == "cash" || type == "ccard" || type == "oth a" || type == "oth l";
}

std::vector<QifRecord> qifRecords(std::string_view text) {
    std::vector<QifRecord> records;
    bool anySection = false, inTransactions = false, inAccountList = false;
    QifRecord record;
    bool open = false;
    int number = 0;
    std::size_t start = 0;
    // `<=` lets an end equal to the text's size through; the step of at least 1 below then passes
    // it and ends the loop.
    while (start <= text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmedText(text.substr(start, end - start));
        ++number;
        // CRLF counts as one break: in "a\r\nb" the first line ends at 1 and the next starts at 3.
        // Blank lines are numbered too, so `number` matches the file.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        if (line.empty()) continue;
        if (line.front() == '!') {
            const std::string lowered = asciiLowercase(line);
            if (lowered.starts_with("!type:")) {
                anySection = true;
                inTransactions = isTransactionSection(line);
                inAccountList = false;
            } else if (lowered.starts_with("!account")) {
                // Records are dropped from here until the next "!Type:" header, even if the
                // section before held transactions.
                inAccountList = true;
            }
            continue;
        }
        if (line.front() == '^') {
            // Records of other sections are read in the same way but thrown away here.
            if (open && inTransactions && !inAccountList) {
                record.closed = true;
                records.push_back(std::move(record));
            }
            // An account block ends with its record; the section it introduces follows.
            record = {};
            open = false;
            continue;
        }
        if (!open) {
            record = QifRecord();
            record.line = number;
            open = true;
            // Tested as a record opens, so 200000 records pass and opening one more throws.
            if (inTransactions && records.size() >= kMaxStatementLines)
                throw StatementReadError("El archivo tiene más de " + std::to_string(kMaxStatementLines) +
                                         " movimientos: divídelo en partes");
        }
        const std::string value(trimmedText(line.substr(1)));
        const auto keep = [&](std::string& field) {
            // The first value that is not empty wins. T and U share a field, so a record with both
            // keeps the one written first.
            if (field.empty()) field = value;
        };
        switch (line.front()) {
        case 'D': keep(record.date); break;
        case 'T':
        case 'U': keep(record.amount); break;
        case 'P': keep(record.payee); break;
        case 'M': keep(record.memo); break;
        case 'L': keep(record.category); break;
        default: break;
        }
    }
    if (!anySection)
        throw StatementReadError("No es un archivo QIF que se pueda leer: falta la línea «!Type:» de su sección");
    // An unclosed last record is still returned, so that readQifStatement() can report it as
    // failed with its line.
    if (open && inTransactions && !inAccountList) records.push_back(std::move(record));
    return records;
}

// "[Ahorros]" names a transfer's other account, not a category; "Comida/Viaje"
// adds a class after the slash.
std::string categoryOf(std::string_view field) {
    if (field.starts_with('[')) return {};
    // Without a slash, find() gives npos and the whole field is taken.
    return statementText(field.substr(0, field.find('/')));
}

}  // namespace

BankStatement readQifStatement(std::string_view text, std::optional<DateOrder> order) {
    const auto records = qifRecords(text);
    // These views point into the strings of `records`, which must stay alive and unchanged while
    // they are used.
    std::vector<std::string_view> dates, amounts;
    for (const auto& r : records) {
        if (!r.date.empty()) dates.push_back(r.date);
        if (!r.amount.empty()) amounts.push_back(r.amount);
    }
    // An order given by the caller wins over the guess.
    const DateOrder dateOrder = order.value_or(guessDateOrder(dates, DateOrder::monthFirst));
    const DecimalMark mark = guessDecimalMark(amounts, DecimalMark::point);

    BankStatement statement;
    for (const auto& r : records) {
        const auto fail = [&](std::string reason) { statement.failed.push_back({r.line, std::move(reason)}); };
        // Comes before the field checks, since an interrupted record may hold a shortened date or
        // amount that would still parse.
        if (!r.closed) {
            fail("Registro sin cerrar al final del archivo (falta «^»): el archivo parece cortado");
            continue;
        }
        if (r.date.empty()) {
            fail("Registro sin fecha (D)");
            continue;
        }
        if (r.amount.empty()) {
            fail("Registro sin monto (T)");
            continue;
        }
        const auto date = parseStatementDate(r.date, dateOrder);
        if (!date) {
            fail("Fecha ilegible: «" + statementText(r.date) + "»");
            continue;
        }
        const auto amount = parseStatementAmount(r.amount, mark);
        if (!amount) {
            fail("Monto ilegible: «" + statementText(r.amount) + "»");
            continue;
        }
        // A zero amount was read correctly, so it goes to the ignored lines and not to the failed
        // ones.
        if (amount->isZero()) {
            statement.ignored.push_back({r.line, "Monto cero: no hay nada que registrar"});
            continue;
        }
        statement.lines.push_back({.sourceLine = r.line,
                                   .date = *date,
                                   .amount = *amount,
                                   .description = statementText(r.payee.empty() ? r.memo : r.payee),
                                   .fileCategory = categoryOf(r.category),
                                   .fitId = {}});
    }
    return statement;
}

}  // namespace lumarest
