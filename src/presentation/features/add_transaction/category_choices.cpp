/*
 * Turns the live category list into selector entries and creates a category from a typed name.
 * start() subscribes to the list, and each delivery replaces the rows. The selected index is not
 * stored: it is looked up in those rows from the selected key, so a new list and a new key both
 * emit the same change signal. addCategory() derives the key, runs the use case through perform()
 * and ends in added or failed, leaving the selected key as it was.
 */
#include "presentation/features/add_transaction/category_choices.h"

#include <algorithm>

#include "application/providers/app_container.h"
#include "domain/entities/default_colors.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "presentation/features/add_transaction/category_key.h"

namespace lumarest {
namespace {

CategoryType categoryTypeOf(CategoryChoices::Applies applies) {
    switch (applies) {
        case CategoryChoices::Applies::Expense: return CategoryType::expense;
        case CategoryChoices::Applies::Income: return CategoryType::income;
        case CategoryChoices::Applies::Both: break;
    }
    return CategoryType::both;
}

}  // namespace

void CategoryChoices::start() {
    watch<std::vector<Category>>(categories_, container().categoryRepositoryProvider().watchAll(),
                                 [this](const std::vector<Category>& categories) {
                                     std::vector<CategoryChoiceRow> rows;
                                     for (const Category& category : categories)
                                         rows.push_back({QString::fromStdString(category.key),
                                                         QString::fromStdString(category.icon + " " + category.label)});
                                     entries_.show(std::move(rows));
                                     // The same key can sit at another position in the new list,
                                     // or appear for the first time. This must follow show(), so
                                     // that a reader of the index searches the new rows.
                                     emit selectedIndexChanged();
                                 },
                                 ListKind::Main);
}

void CategoryChoices::setSelectedKey(const QString& key) {
    // Writing the current key back emits nothing, so a two-way binding settles.
    if (key == selectedKey_) return;
    selectedKey_ = key;
    emit selectedIndexChanged();
}

int CategoryChoices::selectedIndex() const {
    const auto& rows = entries_.rows();
    const auto it = std::ranges::find(rows, selectedKey_, &CategoryChoiceRow::key);
    // A key may be set before the list arrives; it gives -1 until a row has it. With keys a, b, c,
    // selecting "b" gives 1.
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void CategoryChoices::addCategory(const QString& name, Applies applies, const QString& icon) {
    const QString label = name.trimmed();
    // Trimming comes first so that a name of spaces counts as blank. This return emits neither
    // added nor failed.
    if (label.isEmpty() || !context()) return;
    const AddCategoryUseCase::Input input{.key = categoryKeyFromName(label).toStdString(),
                                          .label = label.toStdString(),
                                          .type = categoryTypeOf(applies),
                                          .icon = icon.toStdString(),
                                          .color = std::string(kDefaultCategoryColor)};
    perform([this, input] { return container().addCategoryUseCaseProvider().call(input, container().idGeneratorProvider()); },
            [this, key = QString::fromStdString(input.key)](const Unit&) { emit added(key); },
            [this](const QString& message) { emit failed(message); });
}

}  // namespace lumarest
