/*
 * Turns CSV records into a BankStatement by way of a mapping that is already settled. Each row
 * after the header ends in exactly one list: failed with a reason, ignored for a zero amount, or
 * lines. amountOf hides whether the file has one signed column or a debit/credit pair. Balances
 * are gathered along the way, and the closing one is picked after the loop, when the file's
 * direction is known.
 */
#include "data/import/csv_statement_reader.h"

#include <variant>

#include "data/import/statement_numbers.h"
#include "data/import/statement_text.h"
#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

// An unset column and a row too short both read as empty, so optional columns need no separate
// case.
std::string_view cellOf(const CsvRecord& record, const std::optional<int>& column) {
    if (!column || *column >= static_cast<int>(record.fields.size())) return {};
    return trimmedText(record.fields[static_cast<std::size_t>(*column)]);
}

std::string quoted(std::string_view cell) { return "«" + statementText(cell) + "»"; }

Money magnitude(Money amount) { return amount.isNegative() ? -amount : amount; }

// The row's signed amount, or why it has none.
std::variant<Money, std::string> amountOf(const CsvRecord& record, const CsvMapping& m) {
    const auto read = [&](std::string_view cell) { return parseStatementAmount(cell, m.decimalMark); };
    // A mapped amount column decides alone; debit and credit are then not looked at.
    if (m.amount) {
        const auto cell = cellOf(record, m.amount);
        if (cell.empty()) return std::string("Sin monto");
        const auto amount = read(cell);
        if (!amount) return "Monto ilegible: " + quoted(cell);
        return *amount;
    }
    const auto debitCell = cellOf(record, m.debit), creditCell = cellOf(record, m.credit);
    const auto debit = read(debitCell), credit = read(creditCell);
    if (!debitCell.empty() && !debit) return "Débito ilegible: " + quoted(debitCell);
    if (!creditCell.empty() && !credit) return "Crédito ilegible: " + quoted(creditCell);
    // Zero counts as empty here, since some files write 0.00 in the unused column.
    const bool out = debit && !debit->isZero(), in = credit && !credit->isZero();
    if (out && in) return std::string("Tiene débito y crédito a la vez");
    // The column sets the sign, not the cell: a debit of 50 or of -50 gives -50 either way.
    if (out) return -magnitude(*debit);
    if (in) return magnitude(*credit);
    // A written zero differs from two blank cells: the row becomes ignored instead of failed.
    if (debit || credit) return Money::zero();
    return std::string("Sin monto");
}

}  // namespace

BankStatement readCsvStatement(const std::vector<CsvRecord>& records, const CsvMapping& m) {
    BankStatement statement;
    struct BalanceRow {
        DateOnly date;
        Money balance;
    };
    std::vector<BalanceRow> balances;
    const std::size_t first = static_cast<std::size_t>(m.firstRow) + (m.hasHeader ? 1 : 0);
    for (std::size_t r = first; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const auto fail = [&](std::string reason) { statement.failed.push_back({record.line, std::move(reason)}); };
        const auto dateCell = cellOf(record, m.date);
        const auto date = parseStatementDate(dateCell, m.dateOrder);
        if (!date) {
            fail(dateCell.empty() ? "Sin fecha" : "Fecha ilegible: " + quoted(dateCell));
            continue;
        }
        const auto amount = amountOf(record, m);
        if (const auto* why = std::get_if<std::string>(&amount)) {
            fail(*why);
            continue;
        }
        std::optional<Money> balance;
        if (const auto cell = cellOf(record, m.balance); !cell.empty()) {
            balance = parseStatementAmount(cell, m.decimalMark);
            if (!balance) {
                fail("Saldo ilegible: " + quoted(cell));
                continue;
            }
            // Gathered before the zero test, so a row that moves nothing still counts for the
            // closing balance. invertSign does not touch it.
            balances.push_back({*date, *balance});
        }
        const Money signedAmount = m.invertSign ? -std::get<Money>(amount) : std::get<Money>(amount);
        if (signedAmount.isZero()) {
            statement.ignored.push_back({record.line, "Monto cero: no hay nada que registrar"});
            continue;
        }
        statement.lines.push_back({.sourceLine = record.line,
                                   .date = *date,
                                   .amount = signedAmount,
                                   .description = statementText(cellOf(record, m.description)),
                                   .fileCategory = statementText(cellOf(record, m.category)),
                                   .fitId = {}});
    }
    if (!balances.empty()) {
        // Compares the two ends of the file. If their dates are equal it counts as oldest first,
        // and the last row of the latest date wins.
        const bool newestFirst = balances.front().date > balances.back().date;
        const BalanceRow* latest = nullptr;
        for (const auto& row : balances)
            if (!latest || row.date > latest->date || (row.date == latest->date && !newestFirst)) latest = &row;
        statement.balance = StatementBalance{latest->balance, latest->date};
    }
    return statement;
}

}  // namespace lumarest
