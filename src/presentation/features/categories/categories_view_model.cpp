/*
 * Shows the live categories as rows and carries out their edits and removals. Each delivered list
 * is kept twice: whole in categories_, from which save() builds the edited category, and as
 * display rows. Neither save() nor removeCategory() changes these copies; they change when the
 * watched list delivers again. The saving_ flag lets one edit run at a time and is cleared on both
 * outcomes.
 */
#include "presentation/features/categories/categories_view_model.h"

#include <algorithm>

#include "application/providers/app_container.h"
#include "domain/entities/default_colors.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "presentation/shared/color_choices.h"

namespace lumarest {
namespace {

// The label is Spanish screen text; a value outside the enumerators also reads "Ambos".
QString typeText(CategoryType type) {
    switch (type) {
        case CategoryType::expense: return QStringLiteral("Gasto");
        case CategoryType::income: return QStringLiteral("Ingreso");
        case CategoryType::both: break;
    }
    return QStringLiteral("Ambos");
}

}  // namespace

QStringList CategoriesViewModel::palette() { return colorChoices(kCategoryColorChoices); }

void CategoriesViewModel::start() {
    watch<std::vector<Category>>(binding_, container().categoryRepositoryProvider().watchAll(),
                                 [this](const std::vector<Category>& categories) {
                                     // The rows lack fields such as the key, so save() needs the
                                     // full entities to carry these over unchanged.
                                     categories_ = categories;
                                     std::vector<CategoryRow> rows;
                                     for (const Category& category : categories)
                                         rows.push_back({.categoryId = QString::fromStdString(category.id),
                                                         .label = QString::fromStdString(category.label),
                                                         .icon = QString::fromStdString(category.icon),
                                                         .color = QString::fromStdString(category.color),
                                                         .typeText = typeText(category.type)});
                                     rows_.show(std::move(rows));
                                 },
                                 ListKind::Main);
}

void CategoriesViewModel::save(const QString& id, const QString& label, const QString& icon, const QString& color) {
    auto it = std::ranges::find(categories_, id.toStdString(), &Category::id);
    // An id that has left the list, or a second save while one is running, is ignored without a
    // signal.
    if (it == categories_.end() || saving_) return;
    saving_ = true;
    emit savingChanged();
    // Held by value, so a list that arrives during the save and replaces categories_ cannot
    // disturb the edit.
    const Category edited = copyWith(*it, [&](Category& c) {
        c.label = label.trimmed().toStdString();
        c.icon = icon.toStdString();
        c.color = color.toStdString();
    });
    perform([this, edited] { return container().updateCategoryUseCaseProvider().call(edited); },
            [this](const Unit&) {
                // The flag is cleared before saved() is emitted, so that a handler which saves
                // again at once is not turned away.
                finishSaving();
                emit saved();
                emit notice(QStringLiteral("Categoría actualizada"));
            },
            [this](const QString& message) {
                finishSaving();
                emit saveFailed(message);
            });
}

// Both outcomes of save() must come through here; a path that missed it would leave saving_ true
// and block every later edit.
void CategoriesViewModel::finishSaving() {
    saving_ = false;
    emit savingChanged();
}

void CategoriesViewModel::removeCategory(const QString& id) {
    perform([this, id = id.toStdString()] { return container().removeCategoryUseCaseProvider().call(id); },
            [](const Unit&) {});
}

}  // namespace lumarest
