/*
 * Holds the table of default categories and adds to the ledger those whose key is missing. Seeding
 * collects the stored keys, then walks the table in order, so a second run over the same ledger
 * adds nothing.
 */
#include "application/startup/category_seeder.h"

#include <set>

#include "domain/entities/ledger_category_keys.h"

namespace lumarest {

// Rows hold views, so the text behind them must last as long as the table. Two labels come from
// ledgerCategoryLabel and are dereferenced unchecked: both keys must have a label there.
const std::vector<DefaultCategory>& defaultCategories() {
    static const std::vector<DefaultCategory> kDefaults = {
        {"food", "Comida", CategoryType::both, "\U0001F354", "#f97316"},
        {"transport", "Transporte", CategoryType::both, "\U0001F697", "#3b82f6"},
        {"entertainment", "Entretenimiento", CategoryType::both, "\U0001F3AC", "#8b5cf6"},
        {"health", "Salud", CategoryType::both, "\U0001F3E5", "#10b981"},
        {"shopping", "Compras", CategoryType::both, "\U0001F6CD\uFE0F", "#ec4899"},
        {"utilities", "Servicios", CategoryType::both, "\U0001F4A1", "#f59e0b"},
        {"salary", "Salario", CategoryType::income, "\U0001F4BC", "#22c55e"},
        {"freelance", "Freelance", CategoryType::income, "\U0001F4BB", "#06b6d4"},
        {"education", "Educación", CategoryType::both, "\U0001F393", "#8b5cf6"},
        {"interest", "Intereses", CategoryType::expense, "\U0001F4B8", "#ef4444"},
        {"loans", "Préstamos", CategoryType::both, "\U0001F3E6", "#0ea5e9"},
        {kLoanRepaymentCategory, *ledgerCategoryLabel(kLoanRepaymentCategory), CategoryType::income, "\U0001F4B0", "#22c55e"},
        {kTransferCategory, *ledgerCategoryLabel(kTransferCategory), CategoryType::both, "\u2194\uFE0F", "#a78bfa"},
        {"other", "Otro", CategoryType::both, "\U0001F4E6", "#6b7280"},
    };
    return kDefaults;
}

std::vector<std::string> CategorySeeder::ensureSeeded() {
    std::set<std::string> stored;
    // Keys alone decide, so a default category that was given another label or colour still counts
    // as present.
    for (const auto& category : categories_.getAll()) stored.insert(category.key);
    std::vector<std::string> added;
    for (const auto& d : defaultCategories()) {
        // The set isn't extended as categories are added, so the keys in the table must be
        // distinct; a repeated one would be added twice.
        if (stored.count(std::string(d.key))) continue;
        categories_.add(Category{newId_(), std::string(d.key), std::string(d.label), d.type, std::string(d.icon),
                                 std::string(d.color), clock_.now()});
        added.emplace_back(d.key);
    }
    return added;
}

}  // namespace lumarest
