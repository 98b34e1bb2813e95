/*
 * Adds and updates categories behind one shared check, which returns a failure or nothing; the
 * repository is written only when it returns nothing. Once key and label are known not to be
 * blank, the check reads the stored categories to look for another row with the same key.
 */
#include "domain/usecases/categories/category_use_cases.h"

#include <algorithm>
#include <optional>

#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

// The checks adding and updating share. `ownId` is the row that may keep its key.
std::optional<DomainFailure> check(CategoryRepository& categories, const std::string& key, const std::string& label,
                                   const std::optional<std::string>& ownId) {
    if (isBlank(key)) return DomainFailure::requiredField("key");
    if (isBlank(label)) return DomainFailure::requiredField("label");
    // The categories are a short list: one read serves.
    const auto stored = categories.getAll();
    // An empty ownId equals no string, so when adding, every stored row counts. When updating, the
    // row with the passed id is skipped: saving "food" again under its own id passes, while taking
    // "food" from another id is refused.
    const bool taken = std::any_of(stored.begin(), stored.end(),
                                   [&](const Category& c) { return c.key == key && c.id != ownId; });
    if (taken) return DomainFailure::duplicateKey(key);
    return std::nullopt;
}

}  // namespace

Result<> AddCategoryUseCase::call(const Input& input, const IdGenerator& newId) {
    if (const auto failure = check(categories_, input.key, input.label, std::nullopt)) return *failure;
    categories_.add(Category{.id = newId(),
                             .key = input.key,
                             .label = input.label,
                             .type = input.type,
                             .icon = input.icon,
                             .color = input.color,
                             .createdAt = clock_.now()});
    return Result<>::success();
}

Result<> UpdateCategoryUseCase::call(const Category& category) {
    if (const auto failure = check(categories_, category.key, category.label, category.id)) return *failure;
    categories_.add(category);
    return Result<>::success();
}

}  // namespace lumarest
