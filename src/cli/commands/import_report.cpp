/*
 * Turns one ImportReport into either Spanish text for the terminal or a single JSON object; both
 * renderers only read the report and decide nothing about the import. Small helpers map each
 * enumeration to words, in two vocabularies: Spanish for the text and short English names for the
 * JSON, so wording can change in one without touching the other. The lines, the counts and the
 * omitted entries come from the same plan, and csvColumns serves both outputs, which keeps them in
 * agreement. The balance and the batch are optional, and each renderer handles their absence
 * itself.
 */
#include "cli/commands/import_report.h"

#include <ostream>

#include "domain/usecases/import/amount_text.h"

namespace lumarest {
namespace {

std::string money(Money amount) { return "$" + plainAmount(amount); }
std::string quoted(const std::string& text) { return "«" + text + "»"; }

// Name of a tier in the JSON, where programs compare it; the wording people read is in tierLabel.
// The switch has no default, so a compiler that checks switches can point out a tier added later,
// and the return after it covers values outside the enumeration.
const char* tierName(MatchTier tier) {
    switch (tier) {
    case MatchTier::notInLedger: return "new";
    case MatchTier::same: return "same";
    case MatchTier::probable: return "probable";
    }
    return "";
}

const char* tierLabel(MatchTier tier) {
    switch (tier) {
    case MatchTier::notInLedger: return "nuevo";
    case MatchTier::same: return "igual";
    case MatchTier::probable: return "probable";
    }
    return "";
}

const char* sourceName(CategorySource source) {
    switch (source) {
    case CategorySource::rule: return "rule";
    case CategorySource::file: return "file";
    case CategorySource::learned: return "learned";
    case CategorySource::fallback: return "fallback";
    case CategorySource::chosen: return "chosen";
    }
    return "";
}

// Starts from the category's key and swaps it for the label when the list has that key, so a key
// that is not in the list is still printed as it stands. The suffix tells where the guess came
// from, and only a rule also quotes its pattern.
std::string categoryText(const CategoryGuess& guess, const std::vector<Category>& categories) {
    std::string label = guess.category;
    for (const auto& category : categories)
        if (category.key == guess.category) label = category.label;
    switch (guess.source) {
    case CategorySource::rule: return label + " (regla " + quoted(guess.rulePattern) + ")";
    case CategorySource::file: return label + " (del archivo)";
    case CategorySource::learned: return label + " (aprendida)";
    case CategorySource::fallback: return label + " (sin pistas)";
    case CategorySource::chosen: return label + " (elegida)";
    }
    return label;
}

const char* orderText(DateOrder order) {
    switch (order) {
    case DateOrder::dayFirst: return "día/mes/año";
    case DateOrder::monthFirst: return "mes/día/año";
    case DateOrder::yearFirst: return "año-mes-día";
    }
    return "";
}

const char* orderName(DateOrder order) {
    switch (order) {
    case DateOrder::dayFirst: return "dmy";
    case DateOrder::monthFirst: return "mdy";
    case DateOrder::yearFirst: return "ymd";
    }
    return "";
}

// The CSV's roles with the columns they read, in --map's names.
std::vector<std::pair<std::string, std::string>> csvColumns(const StatementSource& source) {
    const auto& m = source.mapping;
    // The order of this array is the order in which the roles appear in both outputs. Pointers to
    // the optionals let one loop handle mapped and unmapped roles alike.
    const std::pair<const char*, const std::optional<int>*> roles[] = {
        {"date", &m.date},       {"amount", &m.amount},     {"debit", &m.debit},     {"credit", &m.credit},
        {"description", &m.description}, {"category", &m.category}, {"balance", &m.balance}};
    std::vector<std::pair<std::string, std::string>> columns;
    // A role is listed only when it is mapped and its index falls inside columnNames: with four
    // names, index 3 is listed and index 4 is left out. The cast turns a negative index into a
    // huge number, so the same comparison drops it before the lookup.
    for (const auto& [name, slot] : roles)
        if (*slot && static_cast<std::size_t>(**slot) < source.columnNames.size())
            columns.emplace_back(name, source.columnNames[static_cast<std::size_t>(**slot)]);
    return columns;
}

// Zero or a negative number means the line is not known and prints as "línea ?".
std::string lineNumber(int line) { return line > 0 ? "línea " + std::to_string(line) : "línea ?"; }

nlohmann::ordered_json omittedJson(const std::vector<OmittedLine>& lines) {
    // Created as an array explicitly, so that no omitted lines gives [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& line : lines) list.push_back({{"line", line.sourceLine}, {"reason", line.reason}});
    return list;
}

}  // namespace

void printImportText(std::ostream& out, const ImportReport& r) {
    const auto& plan = r.plan;
    std::string format = statementFormatName(r.source.format);
    // toupper is undefined for negative values, and char may be signed, hence the step through
    // unsigned char.
    for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out << "Archivo: " << r.source.fileName << " (" << format;
    // OFX statements show no encoding here, and importJson leaves the key out for them as well.
    if (r.source.format != StatementFormat::ofx) out << ", " << encodingName(r.source.encoding);
    out << ")\n";
    if (r.source.format == StatementFormat::csv) {
        std::string columns;
        // The separator goes before each entry but the first: date read from Fecha and amount from
        // Importe give "date=«Fecha», amount=«Importe»".
        for (const auto& [role, name] : csvColumns(r.source)) columns += (columns.empty() ? "" : ", ") + role + "=" + quoted(name);
        out << "Columnas: " << columns << "; fechas " << orderText(r.source.mapping.dateOrder) << ", decimales con "
            << (r.source.mapping.decimalMark == DecimalMark::comma ? "coma" : "punto")
            << (r.source.mapping.invertSign ? ", signo invertido" : "") << "\n";
    }
    const bool card = plan.target.kind == TargetKind::card;
    out << "Destino: " << (card ? "tarjeta " : "cuenta ") << quoted(plan.target.name) << "\n";
    out << "Nuevos: " << plan.countOf(MatchTier::notInLedger) << " · Ya en el libro: " << plan.countOf(MatchTier::same)
        << " · Probables: " << plan.countOf(MatchTier::probable) << " · Ilegibles: " << plan.failed.size()
        << " · Omitidas: " << plan.ignored.size() << "\n";
    for (const auto& line : plan.lines) {
        out << "  " << tierLabel(line.match.tier) << "  " << lineNumber(line.line.sourceLine) << "  "
            << line.line.date.format() << "  " << plainAmount(line.line.amount) << "  " << line.line.description;
        // A line already in the ledger ends with the reason for its match. The others show their
        // category first, and a probable one adds its reason and whether it is included.
        if (line.match.tier == MatchTier::same) {
            out << " · " << line.reason;
        } else {
            out << " · " << categoryText(line.category, r.categories);
            if (line.match.tier == MatchTier::probable)
                out << " · " << line.reason
                    << (line.included ? " · se importa" : " · no se importa (--include-probable para importarlo)");
            if (line.included && !line.skipReason.empty())
                out << " · no se importa: " << line.skipReason << " (--from-account CUENTA)";
        }
        out << "\n";
    }
    for (const auto& line : plan.ignored)
        out << "  omitida  " << lineNumber(line.sourceLine) << "  " << line.reason << "\n";
    for (const auto& line : plan.failed)
        out << "  ilegible  " << lineNumber(line.sourceLine) << "  " << line.reason << "\n";
    // The whole sentence is left out when there is no comparison. With a dry run the ledger figure
    // is worded as a forecast, otherwise as the balance after the import.
    if (r.balance) {
        const auto& b = *r.balance;
        out << "Saldo según el extracto" << (b.statement.date ? " (" + b.statement.date->format() + ")" : "") << ": "
            << money(b.statement.amount) << "; " << (card ? "saldo de la tarjeta " : "saldo de la cuenta ")
            << quoted(plan.target.name) << (r.dryRun ? " si se importa: " : " tras la importación: ")
            << money(b.ledger) << (card ? " (menos el gasto del ciclo y el pago pendiente)" : "") << ". "
            << (b.agrees() ? "Coinciden." : "No coinciden: difieren en " + money(b.difference()) + ".") << "\n";
    }
    const std::size_t count = plan.recordCount();
    // The order of the tests matters: a dry run is reported as such before the batch is looked at.
    // A real import takes its number from the batch, not from the plan's count. Only 1 is
    // singular, so a dry run with nothing to record says "0 movimientos".
    if (r.dryRun)
        out << "Simulación: no se escribió nada. Se importarían " << count << (count == 1 ? " movimiento.\n" : " movimientos.\n");
    else if (r.batch)
        out << "Importados " << r.batch->lineCount << (r.batch->lineCount == 1 ? " movimiento" : " movimientos")
            << " (importación " << r.batch->id << "). Para deshacerla: lumarest-cli import undo\n";
    else
        out << "Nada que importar: no hay movimientos nuevos que registrar.\n";
}

// Uses ordered_json so that keys come out in the order they are added here. Amounts are written as
// whole cents, 12.34 as 1234, which spares readers any decimal parsing.
nlohmann::ordered_json importJson(const ImportReport& r) {
    using json = nlohmann::ordered_json;
    const auto& plan = r.plan;
    json report = {{"file", r.source.fileName}, {"format", statementFormatName(r.source.format)}};
    if (r.source.format != StatementFormat::ofx) report["encoding"] = encodingName(r.source.encoding);
    if (r.source.format == StatementFormat::csv) {
        json columns = json::object();
        // Unmapped roles get no key at all, while order, decimal and invert are present for each
        // CSV.
        for (const auto& [role, name] : csvColumns(r.source)) columns[role] = name;
        columns["order"] = orderName(r.source.mapping.dateOrder);
        columns["decimal"] = r.source.mapping.decimalMark == DecimalMark::comma ? "comma" : "point";
        columns["invert"] = r.source.mapping.invertSign;
        report["columns"] = columns;
    }
    report["target"] = {{"kind", plan.target.kind == TargetKind::card ? "card" : "account"},
                        {"id", plan.target.id},
                        {"name", plan.target.name}};
    report["dryRun"] = r.dryRun;
    report["counts"] = {{"new", plan.countOf(MatchTier::notInLedger)},
                        {"same", plan.countOf(MatchTier::same)},
                        {"probable", plan.countOf(MatchTier::probable)},
                        {"failed", plan.failed.size()},
                        {"ignored", plan.ignored.size()},
                        {"toRecord", plan.recordCount()}};
    json lines = json::array();
    for (const auto& line : plan.lines) {
        // Stays null when the line matched nothing, so the "match" key exists on each line.
        json match = nullptr;
        if (line.matched)
            match = {{"id", line.matched->id},
                     {"date", line.matched->date.format()},
                     {"description", line.matched->description},
                     {"amount", line.matched->amount.cents()},
                     {"type", nameOf(line.matched->type)}};
        // "included" is the plan's choice and "recorded" the outcome: the latter is true only when
        // this was no dry run, a batch was made and the line itself was to be recorded. In a dry
        // run an included line therefore still has "recorded" false.
        lines.push_back({{"line", line.line.sourceLine},
                         {"tier", tierName(line.match.tier)},
                         {"date", line.line.date.format()},
                         {"description", line.line.description},
                         {"amount", line.line.amount.cents()},
                         {"fitId", line.line.fitId},
                         {"category", line.category.category},
                         {"categorySource", sourceName(line.category.source)},
                         {"type", nameOf(line.recordedType)},
                         {"included", line.included},
                         {"recorded", !r.dryRun && r.batch && line.willRecord()},
                         {"reason", line.reason},
                         {"skipReason", line.skipReason},
                         {"match", match}});
    }
    report["lines"] = lines;
    report["failed"] = omittedJson(plan.failed);
    report["ignored"] = omittedJson(plan.ignored);
    // Set to null first, so the key is there even without a comparison.
    report["balance"] = nullptr;
    if (r.balance)
        report["balance"] = {{"statement", r.balance->statement.amount.cents()},
                             {"date", r.balance->statement.date ? json(r.balance->statement.date->format()) : json()},
                             {"ledger", r.balance->ledger.cents()},
                             {"difference", r.balance->difference().cents()},
                             {"agrees", r.balance->agrees()}};
    // Both branches have to be json values for the conditional to compile; the empty one is
    // written as null.
    report["batch"] = r.batch ? json{{"id", r.batch->id}, {"lines", r.batch->lineCount}} : json();
    return report;
}

}  // namespace lumarest
