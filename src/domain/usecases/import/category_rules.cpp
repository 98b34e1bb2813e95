/*
 * Folds the user's patterns the way descriptions are folded and orders them once, when built, so
 * that a lookup can take the first pattern found inside the description.
 */
#include "domain/usecases/import/category_rules.h"

#include <algorithm>

#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_matcher.h"
#include "domain/usecases/import/words.h"

namespace lumarest {

CategoryRules::CategoryRules(std::vector<CategoryRule> rules) {
    for (auto& rule : rules) {
        std::string folded = foldedRulePattern(rule.pattern);
        // An empty pattern is found inside any text, so keeping one would give its category to
        // every line that no other rule caught.
        if (!folded.empty()) entries_.push_back({std::move(folded), std::move(rule)});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folded.size() != b.folded.size()) return a.folded.size() > b.folded.size();
        return a.rule.createdAt < b.rule.createdAt;
    });
}

// The pointer leads into entries_, so it is good only while this object lives unchanged.
const CategoryRule* CategoryRules::ruleFor(std::string_view matchingDescription) const {
    for (const auto& entry : entries_)
        if (matchingDescription.find(entry.folded) != std::string_view::npos) return &entry.rule;
    return nullptr;
}

std::string foldedRulePattern(std::string_view pattern) { return matchingText(pattern); }

std::string suggestedRulePattern(std::string_view description) {
    const std::string_view trimmed = trimmedText(description);
    for (const auto& word : wordsOf(trimmed))
        if (word.size() >= kShortestWord && !hasDigit(word)) return std::string(word);
    return std::string(trimmed);
}

}  // namespace lumarest
