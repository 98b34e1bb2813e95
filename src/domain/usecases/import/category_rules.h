#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/value_objects/date_only.h"

namespace lumarest {

// "Descriptions containing «UBER» go to Transporte": applied to statement
// lines before any guess.
struct CategoryRule {
    std::string id;
    std::string pattern;   // as the user typed it
    std::string category;  // a category key
    Instant createdAt;

    bool operator==(const CategoryRule&) const = default;
};

// The rules in the order they are tried: the longest pattern first (the most
// particular wins: «UBER EATS» before «UBER»), then the oldest.
class CategoryRules {
public:
    explicit CategoryRules(std::vector<CategoryRule> rules);
    // The rule for a description given as matchingText() makes it, or null.
    const CategoryRule* ruleFor(std::string_view matchingDescription) const;

private:
    struct Entry {
        std::string folded;
        CategoryRule rule;
    };
    std::vector<Entry> entries_;
};

// A pattern to offer when the user changes a line's category: the
// description's first word of three letters or more without digits (the
// merchant, usually), as the description writes it; the whole description,
// trimmed, when it has none.
std::string suggestedRulePattern(std::string_view description);

// The pattern as rules compare it; empty when it holds nothing but spaces.
std::string foldedRulePattern(std::string_view pattern);

}  // namespace lumarest
