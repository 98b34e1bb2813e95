#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "domain/entities/category.h"
#include "domain/entities/transaction.h"
#include "domain/usecases/import/category_rules.h"

namespace lumarest {

// Where a line's category came from.
enum class CategorySource {
    rule,      // one of the user's rules
    file,      // the file's own category, naming one of the ledger's
    learned,   // the categories the user gave to similar descriptions
    fallback,  // nothing to go by: "other"
    chosen,    // the user chose it for this line
};

struct CategoryGuess {
    std::string category;  // a category key
    CategorySource source = CategorySource::fallback;
    std::string rulePattern;  // the rule's pattern, for CategorySource::rule

    bool operator==(const CategoryGuess&) const = default;
};

// The key a line gets when nothing tells its category.
inline constexpr std::string_view kFallbackCategory = "other";

// Guesses a statement line's category: a rule first; then the file's own
// category when it names one of the ledger's (by key or label, folded; for
// "Comida:Súper" also either part); then what the user did with similar
// descriptions: the category most often given to the same description, else
// a vote of its words, each weighing more the fewer descriptions hold it; else
// "other". Only categories that exist are guessed, and the ledger's own
// (transfers, debts) never are. Expenses and card charges, incomes, and card
// payments each learn from their own kind.
class CategoryGuesser {
public:
    // `history`: the transactions to learn from, newest first.
    CategoryGuesser(const std::vector<Transaction>& history, const std::vector<Category>& categories,
                    std::vector<CategoryRule> rules);

    CategoryGuess guess(std::string_view description, std::string_view fileCategory, TxType recordedType);

private:
    struct Model {
        std::unordered_map<std::string, std::map<std::string, std::pair<int, std::size_t>>> byText;
        std::unordered_map<std::string, std::map<std::string, int>> byWord;  // each description counts a word once
        std::unordered_map<std::string, int> descriptionsWithWord;
        std::size_t descriptions = 0;
    };

    Model& modelFor(TxType type);
    std::string fileCategoryKey(std::string_view fileCategory) const;
    std::string learned(Model& model, const std::string& text) const;

    Model spending_, income_, payments_;
    std::unordered_map<std::string, std::string> keyByFoldedName_;
    CategoryRules rules_;
    std::unordered_map<std::string, CategoryGuess> cache_;
};

}  // namespace lumarest
