#pragma once

#include <string_view>
#include <vector>

#include "domain/entities/category.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

struct DefaultCategory {
    std::string_view key;
    std::string_view label;
    CategoryType type;
    std::string_view icon;
    std::string_view color;
};

// The fourteen categories every ledger starts with, in seeding order.
const std::vector<DefaultCategory>& defaultCategories();

// Adds each default category whose key no stored category has. Never changes a
// stored category. Run inside a ledger job.
class CategorySeeder {
public:
    CategorySeeder(CategoryRepository& categories, IdGenerator newId, const Clock& clock)
        : categories_(categories), newId_(std::move(newId)), clock_(clock) {}

    // The keys it added, in order.
    std::vector<std::string> ensureSeeded();

private:
    CategoryRepository& categories_;
    IdGenerator newId_;
    const Clock& clock_;
};

}  // namespace lumarest
