#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/remove_by_id.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Creates a category. Keys are compared exactly (case-sensitive, untrimmed).
class AddCategoryUseCase {
public:
    struct Input {
        std::string key{};
        std::string label{};
        CategoryType type = CategoryType::both;
        std::string icon{};
        std::string color{};
    };

    AddCategoryUseCase(CategoryRepository& categories, const Clock& clock) : categories_(categories), clock_(clock) {}

    // Checks, first failure wins: requiredField "key", requiredField "label"
    // (blank after trimming), duplicateKey (a stored category has the key).
    Result<> call(const Input& input, const IdGenerator& newId);

private:
    CategoryRepository& categories_;
    const Clock& clock_;
};

// Stores the whole category as passed. Checks as for adding, except that the
// category's own row never counts as a duplicate of its key.
class UpdateCategoryUseCase {
public:
    explicit UpdateCategoryUseCase(CategoryRepository& categories) : categories_(categories) {}
    Result<> call(const Category& category);

private:
    CategoryRepository& categories_;
};

// Deletes the category row only: transactions keep the removed key.
class RemoveCategoryUseCase final : public RemoveById<CategoryRepository> {
public:
    using RemoveById::RemoveById;
};

}  // namespace lumarest
