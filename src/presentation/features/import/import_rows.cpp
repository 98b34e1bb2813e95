/*
 * Turns an import plan, the category list and a CSV column mapping into rows for display, keeping
 * no state between calls. The category choices must be built first, because each line row stores
 * its category as a position in that same list.
 */
#include "presentation/features/import/import_rows.h"

#include <algorithm>

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/import/category_rules.h"
#include "presentation/features/import/import_texts.h"
#include "presentation/shared/display_format.h"

namespace lumarest {
namespace {

// The switch has no default, so compilers can warn about a tier left out; the final return covers
// values outside the enumerators.
int statusOf(MatchTier tier) {
    switch (tier) {
    case MatchTier::notInLedger: return ImportLineStatus::New;
    case MatchTier::same: return ImportLineStatus::Same;
    case MatchTier::probable: return ImportLineStatus::Probable;
    }
    return ImportLineStatus::New;
}

}  // namespace

// Leaves out each category whose key has a ledger label. The order of the rest is kept, and
// categoryIndex in the line rows depends on it.
std::vector<CategoryChoiceRow> importCategoryChoices(const std::vector<Category>& categories) {
    std::vector<CategoryChoiceRow> rows;
    for (const Category& category : categories)
        if (!ledgerCategoryLabel(category.key))
            rows.push_back({QString::fromStdString(category.key), QString::fromStdString(category.icon + " " + category.label)});
    return rows;
}

// Gives one row per planned line, skipping none, so lineIndex is also the position in plan.lines.
// `choices` must be the list the selector shows, or the indexes point at other categories.
std::vector<ImportLineRow> importLineRows(const ImportPlan& plan, const std::vector<CategoryChoiceRow>& choices) {
    std::vector<ImportLineRow> rows;
    rows.reserve(plan.lines.size());
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        const PlannedLine& line = plan.lines[i];
        const QString key = QString::fromStdString(line.category.category);
        // With choices food, rent and fun, the key "rent" gives index 1. A key that is not offered
        // gives -1, while categoryKey still carries it.
        const auto choice = std::ranges::find(choices, key, &CategoryChoiceRow::key);
        // A line matched as `same` cannot be edited, and so cannot be remembered either, even if
        // its category was chosen.
        const bool editable = line.match.tier != MatchTier::same;
        // An amount of zero counts as income, since only negative ones do not. skipReason is
        // filled only while the line is included; `reason` is passed on in both cases.
        rows.push_back({.lineIndex = static_cast<int>(i),
                        .sourceLine = line.line.sourceLine,
                        .status = statusOf(line.match.tier),
                        .statusText = lineStatusText(line.match.tier),
                        .dateText = formatListDate(line.line.date),
                        .description = QString::fromStdString(line.line.description),
                        .amountText = formatMoney(line.line.amount),
                        .income = !line.line.amount.isNegative(),
                        .categoryKey = key,
                        .categoryIndex = choice == choices.end() ? -1 : static_cast<int>(choice - choices.begin()),
                        .categorySourceText = categorySourceText(line.category),
                        .editable = editable,
                        .included = line.included,
                        .reason = QString::fromStdString(line.reason),
                        .skipReason = line.included ? QString::fromStdString(line.skipReason) : QString(),
                        .canRemember = editable && line.category.source == CategorySource::chosen,
                        .rulePattern = QString::fromStdString(suggestedRulePattern(line.line.description))});
    }
    return rows;
}

// An unassigned field becomes -1, which keeps it apart from column 0, a real position. The row
// order is fixed here and does not follow the file's columns; the closing flag is true for the
// date alone.
std::vector<CsvColumnRow> csvColumnRows(const CsvMapping& m) {
    const auto column = [](const std::optional<int>& slot) { return slot.value_or(-1); };
    return {{QStringLiteral("date"), QStringLiteral("Fecha"), column(m.date), true},
            {QStringLiteral("description"), QStringLiteral("Descripción"), column(m.description), false},
            {QStringLiteral("amount"), QStringLiteral("Monto"), column(m.amount), false},
            {QStringLiteral("debit"), QStringLiteral("Débito (salidas)"), column(m.debit), false},
            {QStringLiteral("credit"), QStringLiteral("Crédito (entradas)"), column(m.credit), false},
            {QStringLiteral("category"), QStringLiteral("Categoría"), column(m.category), false},
            {QStringLiteral("balance"), QStringLiteral("Saldo"), column(m.balance), false}};
}

}  // namespace lumarest
