#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <tuple>
#include <vector>

#include "domain/entities/category.h"
#include "domain/usecases/import/csv_mapping.h"
#include "domain/usecases/import/import_plan.h"
#include "presentation/features/add_transaction/category_choices.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// Where a statement line stands against the ledger, as the preview draws it.
namespace ImportLineStatus {
Q_NAMESPACE
QML_ELEMENT
enum Status { New, Same, Probable };
Q_ENUM_NS(Status)
}  // namespace ImportLineStatus

// One line of the import preview.
struct ImportLineRow {
    int lineIndex = 0;   // in the statement's lines: what the user's choices name
    int sourceLine = 0;  // the file's line, from 1
    int status = ImportLineStatus::New;
    QString statusText;  // "Nuevo", "Ya está", "Probable"
    QString dateText;
    QString description;
    QString amountText;
    bool income = false;  // money in (or a card payment)
    QString categoryKey;
    int categoryIndex = -1;      // in the category choices; -1 for a key none of them has
    QString categorySourceText;  // "aprendida", "regla «UBER»", ...
    bool editable = false;       // new and probable lines: the user includes and categorises them
    bool included = false;
    QString reason;      // why it matches a stored transaction; empty for a new line
    QString skipReason;  // why an included line cannot be recorded
    bool canRemember = false;  // the user chose its category: offer it as a rule
    QString rulePattern;       // the rule's pattern that would be offered

    int key() const { return lineIndex; }
    static constexpr auto roles() {
        return std::tuple{role("lineIndex", &ImportLineRow::lineIndex),
                          role("sourceLine", &ImportLineRow::sourceLine),
                          role("status", &ImportLineRow::status),
                          role("statusText", &ImportLineRow::statusText),
                          role("dateText", &ImportLineRow::dateText),
                          role("description", &ImportLineRow::description),
                          role("amountText", &ImportLineRow::amountText),
                          role("income", &ImportLineRow::income),
                          role("categoryKey", &ImportLineRow::categoryKey),
                          role("categoryIndex", &ImportLineRow::categoryIndex),
                          role("categorySourceText", &ImportLineRow::categorySourceText),
                          role("editable", &ImportLineRow::editable),
                          role("included", &ImportLineRow::included),
                          role("reason", &ImportLineRow::reason),
                          role("skipReason", &ImportLineRow::skipReason),
                          role("canRemember", &ImportLineRow::canRemember),
                          role("rulePattern", &ImportLineRow::rulePattern)};
    }
    bool operator==(const ImportLineRow&) const = default;
};

// One role of a CSV's columns and the column that holds it (-1 for none).
struct CsvColumnRow {
    QString roleKey;  // "date", "amount", ... as csvRoleNames() names them
    QString label;  // "Fecha", "Monto", ...
    int column = -1;
    bool mandatory = false;  // the date: a statement cannot be read without it

    QString key() const { return roleKey; }
    static constexpr auto roles() {
        return std::tuple{role("roleKey", &CsvColumnRow::roleKey), role("label", &CsvColumnRow::label),
                          role("column", &CsvColumnRow::column), role("mandatory", &CsvColumnRow::mandatory)};
    }
    bool operator==(const CsvColumnRow&) const = default;
};

// The categories a line may be given, in the live list's order: all but the
// ledger's own (transfers, debts), which no import line records.
std::vector<CategoryChoiceRow> importCategoryChoices(const std::vector<Category>& categories);

// The preview's rows, with the categories' places among `choices`.
std::vector<ImportLineRow> importLineRows(const ImportPlan& plan, const std::vector<CategoryChoiceRow>& choices);

// The CSV's roles in the order the screen lists them, with their columns.
std::vector<CsvColumnRow> csvColumnRows(const CsvMapping& mapping);

}  // namespace lumarest
