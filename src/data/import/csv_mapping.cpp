/*
 * Works out which column of a CSV plays which role, and lets that choice be edited, checked,
 * remembered and restored. guessCsvMapping finds the first useful row, tries the header's names,
 * drops choices that the sampled values contradict, and fills the gaps from the values alone.
 * Edits and remembered columns then overwrite roles through slotOf, which ties a CsvRole to its
 * field. Columns are zero-based inside and one-based in text for the user; an empty slot means
 * that no column has the role. firstRow is the header's own row when there is one, so data starts
 * one row later.
 */
#include "data/import/csv_mapping.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/import/statement_numbers.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_matcher.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

// Rows looked at to guess the columns.
constexpr std::size_t kSampleRows = 100;

// A header cell as names are compared: folded, punctuation as spaces.
std::string headerName(std::string_view cell) {
    // Folding comes first so that accented letters are plain before punctuation is replaced. Bytes
    // of 0x80 and above are left alone, which keeps any remaining UTF-8 sequence whole. The second
    // pass folds again because the replacement may have added spaces.
    std::string text = matchingText(cell);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80 && !std::isalnum(static_cast<unsigned char>(c))) c = ' ';
    return matchingText(text);
}

struct RoleNames {
    CsvRole role;
    std::vector<std::string_view> names;
};

// Whole header names, most telling first within each role; the roles in the
// order they pick their column.
const std::vector<RoleNames>& wholeNames() {
    // Entries are compared with the output of headerName, so they must be written in that form:
    // folded and without punctuation. An entry holding a dot or a bracket could not match any
    // header.
    static const std::vector<RoleNames> kNames = {
        {CsvRole::date, {"fecha operacion", "fecha de operacion", "fecha", "f operacion", "fecha movimiento",
                         "fecha transaccion", "fecha contable", "date", "transaction date", "posted date",
                         "posting date", "booking date", "trans date", "dia", "fecha valor", "value date"}},
        {CsvRole::debit, {"debito", "debitos", "cargo", "cargos", "debe", "debit", "debits", "withdrawal",
                          "withdrawals", "retiro", "retiros", "salida", "salidas", "egreso", "egresos", "money out",
                          "paid out"}},
        {CsvRole::credit, {"credito", "creditos", "abono", "abonos", "haber", "credit", "credits", "deposit",
                           "deposits", "deposito", "depositos", "ingreso", "ingresos", "entrada", "entradas",
                           "money in", "paid in"}},
        {CsvRole::amount, {"importe", "monto", "amount", "valor", "cantidad", "transaction amount"}},
        {CsvRole::balance, {"saldo", "balance", "running balance", "saldo contable", "saldo disponible",
                            "disponible"}},
        {CsvRole::description, {"descripcion", "concepto", "description", "detalle", "movimiento", "memo",
                                "payee", "beneficiario", "comercio", "establecimiento", "narrative", "details",
                                "name", "referencia", "observaciones"}},
        {CsvRole::category, {"categoria", "category", "rubro"}},
    };
    return kNames;
}

// Words a name may contain ("Importe (USD)", "Fecha de la operación").
const std::vector<RoleNames>& partialNames() {
    // The order settles names that hold two words: with no date chosen yet, "fecha de cargo" goes
    // to the date before debit can claim it for "cargo". Balance likewise comes before debit and
    // credit, so "saldo credito" is a balance.
    static const std::vector<RoleNames> kNames = {
        {CsvRole::date, {"fecha", "date"}},
        {CsvRole::balance, {"saldo", "balance"}},
        {CsvRole::debit, {"debit", "cargo"}},
        {CsvRole::credit, {"credit", "abono"}},
        {CsvRole::amount, {"importe", "monto", "amount"}},
        {CsvRole::description, {"descrip", "concepto", "detalle"}},
        {CsvRole::category, {"categor"}},
    };
    return kNames;
}

// The result refers into `m`, so assigning to it changes the mapping. A new role needs a case
// here, or it would share the date's slot.
std::optional<int>& slotOf(CsvMapping& m, CsvRole role) {
    switch (role) {
    case CsvRole::date: return m.date;
    case CsvRole::amount: return m.amount;
    case CsvRole::debit: return m.debit;
    case CsvRole::credit: return m.credit;
    case CsvRole::description: return m.description;
    case CsvRole::category: return m.category;
    case CsvRole::balance: return m.balance;
    }
    return m.date;
}

// Any non-ASCII byte counts as a letter, which covers accented text without decoding UTF-8. The
// casts matter: isalpha on a negative char is undefined.
bool hasLetter(std::string_view cell) {
    return std::any_of(cell.begin(), cell.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
    });
}

// A row shorter than the column reads as an empty cell, so ragged rows need no check by the
// callers. The view points into the record, which must outlive it.
std::string_view cellOf(const CsvRecord& record, int column) {
    return column < static_cast<int>(record.fields.size()) ? trimmedText(record.fields[column]) : std::string_view();
}

// What the sample rows hold in one column.
struct ColumnSample {
    std::vector<std::string_view> cells;  // the non-empty ones
    std::size_t dates = 0, amounts = 0, zeros = 0;
    double textLength = 0;  // average length of the cells with letters
    // Half is enough: 5 dates among 10 filled cells pass, 4 do not. This is the lenient test, for
    // columns that a header has already named.
    bool mostly(std::size_t n) const { return !cells.empty() && n * 2 >= cells.size(); }
    // Means four fifths, not every cell: 8 of 10 pass, 7 do not. It is stricter than `mostly`
    // because no header backs the choice, yet a few odd cells do not rule a column out.
    bool all(std::size_t n) const { return !cells.empty() && n * 10 >= cells.size() * 8; }
};

std::vector<ColumnSample> sampleColumns(const std::vector<CsvRecord>& records, std::size_t from, int width) {
    std::vector<ColumnSample> columns(static_cast<std::size_t>(width));
    const std::size_t to = std::min(records.size(), from + kSampleRows);
    for (int c = 0; c < width; ++c) {
        auto& column = columns[static_cast<std::size_t>(c)];
        std::size_t withLetters = 0, letterBytes = 0;
        for (std::size_t r = from; r < to; ++r) {
            const auto cell = cellOf(records[r], c);
            if (cell.empty()) continue;
            column.cells.push_back(cell);
            column.dates += looksLikeDate(cell);
            // The decimal mark is not known yet, so a cell counts as an amount if it reads with
            // either mark. The value serves just to spot zeros.
            const auto amount = parseStatementAmount(cell, DecimalMark::point);
            const auto commaAmount = amount ? amount : parseStatementAmount(cell, DecimalMark::comma);
            column.amounts += commaAmount.has_value();
            column.zeros += commaAmount && commaAmount->isZero();
            if (hasLetter(cell)) {
                ++withLetters;
                letterBytes += cell.size();
            }
        }
        // Measured in bytes, over the cells with letters alone. A column of pure numbers gets 0
        // and so cannot be taken for the description.
        column.textLength = withLetters ? static_cast<double>(letterBytes) / static_cast<double>(withLetters) : 0;
    }
    return columns;
}

// Two columns of which each row fills one at most (a zero counts as empty).
bool complementary(const std::vector<CsvRecord>& records, std::size_t from, int a, int b) {
    // Text that does not read as an amount counts as filled, so a stray word beside a real amount
    // breaks the pair. "50.00" beside "0.00" does not.
    const auto filled = [](std::string_view cell) {
        if (cell.empty()) return false;
        const auto amount = parseStatementAmount(cell, DecimalMark::comma);
        const auto pointAmount = amount ? amount : parseStatementAmount(cell, DecimalMark::point);
        return !pointAmount || !pointAmount->isZero();
    };
    bool seenA = false, seenB = false;
    for (std::size_t r = from; r < std::min(records.size(), from + kSampleRows); ++r) {
        const bool inA = filled(cellOf(records[r], a)), inB = filled(cellOf(records[r], b));
        if (inA && inB) return false;
        seenA = seenA || inA;
        seenB = seenB || inB;
    }
    // Both columns must be used at least once; otherwise a column of zeros or blanks would pair
    // with anything and pass for a debit or credit.
    return seenA && seenB;
}

void guessFromHeader(CsvMapping& m, const std::vector<std::string>& names) {
    std::vector<bool> used(names.size(), false);
    const auto pick = [&](const std::vector<RoleNames>& table, bool whole) {
        for (const auto& [role, candidates] : table) {
            auto& slot = slotOf(m, role);
            if (slot) continue;
            // Candidates are the outer loop, so the table's order beats the file's: with "fecha
            // valor" in column 0 and "fecha operacion" in column 1, the date takes column 1.
            for (const auto candidate : candidates) {
                for (std::size_t c = 0; c < names.size() && !slot; ++c) {
                    const bool fits = whole ? names[c] == candidate : names[c].find(candidate) != std::string::npos;
                    if (!used[c] && fits) {
                        slot = static_cast<int>(c);
                        // A column serves one role at most. The mark outlives this pass, so the
                        // partial names cannot claim a column taken by a whole name.
                        used[c] = true;
                    }
                }
                if (slot) break;
            }
        }
    };
    // Whole names go first for all the roles, so that a loose match for one role cannot take a
    // column that names another exactly.
    pick(wholeNames(), true);
    pick(partialNames(), false);
}

// A row of names: two or more filled cells, none of them a date.
bool isHeaderLike(const std::vector<std::string>& cells) {
    std::size_t named = 0;
    for (const auto& cell : cells) {
        if (looksLikeDate(cell)) return false;
        // Cells without letters, such as a year or an account number, do not count as names, but
        // neither do they rule the row out.
        named += hasLetter(cell);
    }
    return named >= 2;
}

// A row with a date in one cell and an amount in another.
bool looksLikeMovement(const CsvRecord& record) {
    // The date and the amount must be different cells, since a compact date may also read as a
    // number. Every pairing is tried because the columns are still unknown.
    for (std::size_t d = 0; d < record.fields.size(); ++d) {
        if (!looksLikeDate(record.fields[d])) continue;
        for (std::size_t a = 0; a < record.fields.size(); ++a)
            if (a != d && looksLikeAmount(record.fields[a])) return true;
    }
    return false;
}

}  // namespace

CsvMapping guessCsvMapping(const std::vector<CsvRecord>& records, char delimiter) {
    CsvMapping m;
    m.delimiter = delimiter;
    if (records.empty()) return m;
    // The first movement: a row with a date and an amount. The row just above
    // it, as wide and without dates, is the header; rows above are a preamble.
    const std::size_t sampled = std::min(records.size(), kSampleRows);
    std::size_t first = 0;
    while (first < sampled && !looksLikeMovement(records[first])) ++first;
    if (first < sampled) {
        // One branch is a temporary, so the conditional yields a copy, and the const reference
        // keeps it alive to the end of this block.
        const auto& above = first > 0 ? records[first - 1].fields : std::vector<std::string>();
        m.hasHeader = above.size() == records[first].fields.size() && isHeaderLike(above);
        // Steps back onto the header. With a preamble in rows 0 and 1, the header in 2 and the
        // first movement in 3, `first` becomes 2 and the data starts at 3.
        if (m.hasHeader) --first;
    } else {
        // No row reads as a movement: the widest of the usual rows, from the first of them.
        std::map<std::size_t, std::size_t> rowsOfWidth;
        for (std::size_t r = 0; r < sampled; ++r) ++rowsOfWidth[records[r].fields.size()];
        std::size_t usual = 0, most = 0;
        // The map runs from narrow to wide and a tie replaces the earlier choice, so the wider
        // width wins: three rows of 2 cells and three of 5 give 5.
        for (const auto& [width, rows] : rowsOfWidth) {
            if (rows < most) continue;
            usual = width;
            most = rows;
        }
        // The search ends within the sample, because `usual` is the width of at least one row
        // counted there.
        first = 0;
        while (records[first].fields.size() != usual) ++first;
        m.hasHeader = isHeaderLike(records[first].fields);
    }
    m.firstRow = static_cast<int>(first);
    const auto& top = records[first].fields;
    const int width = static_cast<int>(top.size());
    const std::size_t data = first + (m.hasHeader ? 1 : 0);
    // The samples hold views into `records` and one entry for each cell of the top row. Slots
    // picked from the header or below are thus valid indexes into `columns`.
    const auto columns = sampleColumns(records, data, width);

    if (m.hasHeader) {
        std::vector<std::string> names;
        for (const auto& cell : top) names.push_back(headerName(cell));
        guessFromHeader(m, names);
    }
    // A header's choice must fit the values under it.
    const auto fits = [&](std::optional<int>& slot, bool date) {
        if (!slot) return;
        const auto& column = columns[static_cast<std::size_t>(*slot)];
        // A column with no values keeps the role its header gave it: a statement without deposits
        // still has a credit column.
        const bool empty = column.cells.empty();
        if (!empty && !column.mostly(date ? column.dates : column.amounts)) slot.reset();
    };
    fits(m.date, true);
    for (auto* slot : {&m.amount, &m.debit, &m.credit, &m.balance}) fits(*slot, false);

    // Reads `m` at the time of the call, so each choice made below rules its column out for the
    // next ones.
    const auto taken = [&](int c) {
        for (const auto& slot : {m.date, m.amount, m.debit, m.credit, m.description, m.category, m.balance})
            if (slot == c) return true;
        return false;
    };
    if (!m.date)
        for (int c = 0; c < width && !m.date; ++c)
            if (!taken(c) && columns[c].all(columns[c].dates)) m.date = c;
    // One column with any of these roles is enough to skip this guess, so a header that names just
    // a debit does not gain an amount as well.
    if (!m.amount && !m.debit && !m.credit) {
        std::vector<int> numeric;
        for (int c = 0; c < width; ++c)
            if (!taken(c) && columns[c].all(columns[c].amounts)) numeric.push_back(c);
        // Only the two leftmost numeric columns are tried as a pair, the left one becoming the
        // debit. An amount beside a running balance fails the test, as both are filled in the same
        // row.
        if (numeric.size() >= 2 && complementary(records, data, numeric[0], numeric[1])) {
            m.debit = numeric[0];
            m.credit = numeric[1];
        } else if (!numeric.empty()) {
            m.amount = numeric.front();
            // Without a header, the last numeric column is taken as the running balance: date,
            // text, 50.00, 1000.00 gives amount 2 and balance 3. With a header, an unnamed balance
            // is left unset.
            if (!m.balance && numeric.size() >= 2 && !m.hasHeader) m.balance = numeric.back();
        }
    }
    if (!m.description) {
        double longest = 0;
        for (int c = 0; c < width; ++c)
            if (!taken(c) && columns[c].textLength > longest) {
                longest = columns[c].textLength;
                m.description = c;
            }
    }

    if (m.date) m.dateOrder = guessDateOrder(columns[*m.date].cells, DateOrder::dayFirst);
    std::vector<std::string_view> amounts;
    for (const auto& slot : {m.amount, m.debit, m.credit, m.balance})
        if (slot) amounts.insert(amounts.end(), columns[*slot].cells.begin(), columns[*slot].cells.end());
    // The samples of all the money columns are judged together, as one mark serves the whole file.
    // A semicolon delimiter usually goes with decimal commas, hence the choice passed alongside
    // them.
    m.decimalMark = guessDecimalMark(amounts, delimiter == ';' ? DecimalMark::comma : DecimalMark::point);
    return m;
}

std::vector<std::string> csvColumnNames(const std::vector<CsvRecord>& records, const CsvMapping& mapping) {
    std::size_t width = 0;
    const std::size_t first = static_cast<std::size_t>(mapping.firstRow);
    if (first < records.size()) width = records[first].fields.size();
    std::vector<std::string> names;
    for (std::size_t c = 0; c < width; ++c) {
        const std::string_view cell = mapping.hasHeader ? trimmedText(records[first].fields[c]) : std::string_view();
        // Blank header cells get a numbered name too, so the list has one usable name per column
        // and its indexes match the columns.
        names.push_back(cell.empty() ? "Columna " + std::to_string(c + 1) : std::string(cell));
    }
    return names;
}

// A headerless key holds just the delimiter and the width, such as ";#5", so different layouts of
// equal width share it. With a header, firstRow must be a row of these same records.
std::string csvLayoutKey(const std::vector<CsvRecord>& records, const CsvMapping& mapping) {
    std::string key(1, mapping.delimiter);
    if (!mapping.hasHeader) return key + "#" + std::to_string(csvColumnNames(records, mapping).size());
    for (const auto& cell : records[static_cast<std::size_t>(mapping.firstRow)].fields)
        key += "\x1f" + headerName(cell);
    return key;
}

void applyCsvMappingEdit(CsvMapping& mapping, const std::vector<std::string>& columnNames, const CsvMappingEdit& edit) {
    const auto columnOf = [&](const std::string& text) -> std::optional<int> {
        const std::string_view wanted = trimmedText(text);
        if (wanted.empty()) return std::nullopt;
        // Numbers are tried before names, counting from one: "2" gives index 1. At most four
        // digits keeps stoi in range. A number beyond the last column is still tried as a name, so
        // "2024" can find a header called 2024.
        if (std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            wanted.size() <= 4) {
            const int number = std::stoi(std::string(wanted));
            if (number >= 1 && number <= static_cast<int>(columnNames.size())) return number - 1;
        }
        // Both sides go through headerName, so punctuation does not matter. Of two columns with
        // the same name, the leftmost is found.
        for (std::size_t c = 0; c < columnNames.size(); ++c)
            if (headerName(columnNames[c]) == headerName(wanted)) return static_cast<int>(c);
        std::string list;
        for (const auto& name : columnNames) list += (list.empty() ? "«" : ", «") + name + "»";
        throw StatementReadError("La columna «" + std::string(wanted) + "» no está en el archivo; sus columnas son " +
                                 list);
    };
    for (const auto& [role, text] : edit.columns) {
        slotOf(mapping, role) = columnOf(text);
        // A single signed amount and a debit/credit pair exclude each other, so setting one side
        // clears the other. When an edit holds both, the later entry in `edit.columns` wins.
        if (role == CsvRole::amount) mapping.debit = mapping.credit = std::nullopt;
        if (role == CsvRole::debit || role == CsvRole::credit) mapping.amount = std::nullopt;
    }
    if (edit.dateOrder) mapping.dateOrder = *edit.dateOrder;
    if (edit.decimalMark) mapping.decimalMark = *edit.decimalMark;
    if (edit.invertSign) mapping.invertSign = *edit.invertSign;
}

void checkCsvMapping(const CsvMapping& mapping, std::size_t columnCount) {
    if (!mapping.date) throw StatementReadError("No se encontró la columna de la fecha: indica cuál es");
    if (!mapping.amount && !mapping.debit && !mapping.credit)
        throw StatementReadError("No se encontró la columna del monto (ni las de débito y crédito): indica cuál es");
    // The negative test comes before the cast, which would turn -1 into a huge number. The message
    // adds one to match the numbering the user sees.
    for (const auto& slot : {mapping.date, mapping.amount, mapping.debit, mapping.credit, mapping.description,
                             mapping.category, mapping.balance})
        if (slot && (*slot < 0 || static_cast<std::size_t>(*slot) >= columnCount))
            throw StatementReadError("La columna " + std::to_string(*slot + 1) + " no está en el archivo (tiene " +
                                     std::to_string(columnCount) + " columnas)");
}

std::string encodeCsvColumns(const CsvMapping& m) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // slotOf needs a mapping it may change, hence the copy. Roles without a column are left out,
    // which applyRememberedCsvColumns reads back as unset.
    CsvMapping copy = m;
    for (const auto& [name, role] : csvRoleNames())
        if (const auto& slot = slotOf(copy, role)) json[name] = *slot;
    // Stored as the enum's number, so renumbering DateOrder or DecimalMark would change the
    // meaning of text already remembered.
    json["order"] = static_cast<int>(m.dateOrder);
    json["decimal"] = static_cast<int>(m.decimalMark);
    json["invert"] = m.invertSign;
    return json.dump();
}

void applyRememberedCsvColumns(CsvMapping& mapping, const std::string& remembered, std::size_t columnCount) {
    const auto json = nlohmann::json::parse(remembered, nullptr, false);
    if (!json.is_object()) return;
    // Everything goes into a copy that replaces `mapping` on the last line, so an early return on
    // a bad entry leaves no half-applied layout.
    CsvMapping changed = mapping;
    for (const auto& [name, role] : csvRoleNames()) {
        auto& slot = slotOf(changed, role);
        // Clears the guess first: a role missing from the text was unset when remembered, and must
        // not keep a guessed column.
        slot.reset();
        const auto found = json.find(name);
        if (found == json.end()) continue;
        if (!found->is_number_integer() || *found < 0 || *found >= static_cast<long long>(columnCount)) return;
        slot = found->get<int>();
    }
    const auto order = json.find("order"), decimal = json.find("decimal"), invert = json.find("invert");
    // The bounds mirror the values accepted for each enum and must grow with them. They are tested
    // before the casts below, so no number outside them becomes an enum value.
    if (order == json.end() || !order->is_number_integer() || *order < 0 || *order > 2) return;
    if (decimal == json.end() || !decimal->is_number_integer() || *decimal < 0 || *decimal > 1) return;
    if (invert == json.end() || !invert->is_boolean()) return;
    changed.dateOrder = static_cast<DateOrder>(order->get<int>());
    changed.decimalMark = static_cast<DecimalMark>(decimal->get<int>());
    changed.invertSign = invert->get<bool>();
    mapping = changed;
}

}  // namespace lumarest
