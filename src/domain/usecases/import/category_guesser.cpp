/*
 * Learns from past transactions which category goes with which description, then guesses one for
 * each statement line. The constructor fills the name lookup and the three models; guess only
 * reads them, trying the rules, the file's category and the learned models in turn until one gives
 * a key. An empty key from a helper means "no opinion" and passes control to the next source.
 * Descriptions are folded by matchingText both when learning and when guessing, so the two must
 * stay in step.
 */
#include "domain/usecases/import/category_guesser.h"

#include <cmath>
#include <set>

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/import/statement_matcher.h"
#include "domain/usecases/import/words.h"

namespace lumarest {
namespace {

bool isLedgerOwn(std::string_view key) { return ledgerCategoryLabel(key).has_value(); }

// The distinct words that may tell a merchant.
std::set<std::string> telltaleWords(const std::string& text) {
    // Learning and guessing must filter words the same way, or the words looked up would not match
    // those counted. Words with digits are left out of both.
    std::set<std::string> words;
    for (const auto word : wordsOf(text))
        if (word.size() >= kShortestWord && !hasDigit(word)) words.emplace(word);
    return words;
}

// A guess needs the majority of the words' weighted votes.
constexpr double kWinningShare = 0.5;

}  // namespace

CategoryGuesser::CategoryGuesser(const std::vector<Transaction>& history, const std::vector<Category>& categories,
                                 std::vector<CategoryRule> rules)
    : rules_(std::move(rules)) {
    // The categories are read before the history, because the loop over the history skips each
    // transaction whose category is not in this set. When two names fold to the same text, emplace
    // keeps the earlier one.
    std::set<std::string> known;
    for (const auto& category : categories) {
        if (isLedgerOwn(category.key)) continue;
        known.insert(category.key);
        keyByFoldedName_.emplace(matchingText(category.key), category.key);
        keyByFoldedName_.emplace(matchingText(category.label), category.key);
    }
    for (std::size_t rank = 0; rank < history.size(); ++rank) {
        const auto& t = history[rank];
        if (t.type == TxType::transfer || !known.count(t.category)) continue;
        Model& model = modelFor(t.type);
        const std::string text = matchingText(t.description);
        if (text.empty()) continue;
        ++model.descriptions;
        // The pair holds how often this category was given and the rank of its first appearance.
        // History runs newest first, so that rank marks the latest use and a smaller one is more
        // recent.
        auto& seen = model.byText[text][t.category];
        if (seen.first++ == 0) seen.second = rank;
        for (const auto& word : telltaleWords(text)) {
            ++model.byWord[word][t.category];
            ++model.descriptionsWithWord[word];
        }
    }
}

CategoryGuesser::Model& CategoryGuesser::modelFor(TxType type) {
    if (type == TxType::income) return income_;
    if (type == TxType::creditPayment) return payments_;
    return spending_;
}

CategoryGuess CategoryGuesser::guess(std::string_view description, std::string_view fileCategory, TxType recordedType) {
    const std::string text = matchingText(description);
    // The separators keep the three parts from running together. The type belongs in the key
    // because the same description may be learned differently as an expense and as an income.
    // Cached guesses stay valid because the models are filled only in the constructor.
    std::string cacheKey = text;
    cacheKey += '\x1f';
    cacheKey += fileCategory;
    cacheKey += '\x1f';
    cacheKey += std::to_string(static_cast<int>(recordedType));
    if (const auto cached = cache_.find(cacheKey); cached != cache_.end()) return cached->second;

    CategoryGuess result;
    if (const auto* rule = rules_.ruleFor(text)) {
        result = {rule->category, CategorySource::rule, rule->pattern};
    } else if (auto key = fileCategoryKey(fileCategory); !key.empty()) {
        result = {std::move(key), CategorySource::file, {}};
    } else if (auto learnedKey = learned(modelFor(recordedType), text); !learnedKey.empty()) {
        result = {std::move(learnedKey), CategorySource::learned, {}};
    } else {
        result = {std::string(kFallbackCategory), CategorySource::fallback, {}};
    }
    cache_.emplace(std::move(cacheKey), result);
    return result;
}

std::string CategoryGuesser::fileCategoryKey(std::string_view fileCategory) const {
    const std::string whole = matchingText(fileCategory);
    if (whole.empty()) return {};
    // The order sets the preference: the whole name, then the part after the first colon, then the
    // part before it, so the more specific half wins when both name a category.
    std::vector<std::string> names = {whole};
    if (const auto colon = whole.find(':'); colon != std::string::npos) {
        names.push_back(matchingText(whole.substr(colon + 1)));
        names.push_back(matchingText(whole.substr(0, colon)));
    }
    for (const auto& name : names)
        if (const auto found = keyByFoldedName_.find(name); found != keyByFoldedName_.end()) return found->second;
    return {};
}

std::string CategoryGuesser::learned(Model& model, const std::string& text) const {
    if (text.empty()) return {};
    // The same description: the category given most often, the latest on a tie.
    if (const auto same = model.byText.find(text); same != model.byText.end()) {
        const std::pair<const std::string, std::pair<int, std::size_t>>* best = nullptr;
        for (const auto& entry : same->second) {
            const auto& [count, rank] = entry.second;
            if (!best || count > best->second.first || (count == best->second.first && rank < best->second.second))
                best = &entry;
        }
        return best->first;
    }
    // A vote of the words: a word held by few descriptions weighs more, and
    // splits its weight among the categories those descriptions have.
    std::map<std::string, double> votes;
    double total = 0;
    for (const auto& word : telltaleWords(text)) {
        const auto counts = model.byWord.find(word);
        if (counts == model.byWord.end()) continue;
        const double holders = model.descriptionsWithWord.at(word);
        // With 100 descriptions, a word held by 4 weighs log(26), about 3.26, and one held by 50
        // only log(3), about 1.10. If 3 of those 4 were "food" and 1 "gifts", the first word gives
        // them about 2.44 and 0.81.
        const double weight = std::log(1.0 + static_cast<double>(model.descriptions) / holders);
        for (const auto& [category, count] : counts->second) {
            const double vote = weight * count / holders;
            votes[category] += vote;
            total += vote;
        }
    }
    const std::pair<const std::string, double>* best = nullptr;
    for (const auto& entry : votes)
        if (!best || entry.second > best->second) best = &entry;
    // Shares of 75 and 25 percent give the first category; 40, 35 and 25 give none. No known word
    // leaves best null, and the guess falls back.
    if (!best || best->second < kWinningShare * total) return {};
    return best->first;
}

}  // namespace lumarest
