/*
 * Pairs statement lines with stored transactions in three passes, from the surest evidence to the
 * weakest: bank identifier, identical details, then equal amount on a nearby date. The passes
 * share the candidates' taken flags and the matches' held indexes, so a stored row serves one line
 * at most and a later pass cannot undo an earlier one. Their order therefore matters: a weak match
 * made first could use up the row that a surer one needs.
 */
#include "domain/usecases/import/statement_matcher.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_map>

#include "domain/usecases/common/text.h"
#include "domain/usecases/reports/search_text.h"

namespace lumarest {
namespace {

// Day numbers are only compared with each other, so any fixed date would serve as the origin.
constexpr DateOnly kEpoch{1970, 1, 1};

// Each line considers this many of its nearest candidates: enough for any real
// statement, and a bound on the work when thousands share one amount.
constexpr std::size_t kNearestCandidates = 8;

// A stored transaction reduced to what the passes compare, at the same index as in held.
struct Candidate {
    Money amount;
    int day = 0;
    bool taken = false;
};

// The control character between the parts keeps them from running together, so that different
// details do not build the same key.
std::string detailsKey(Money amount, const DateOnly& date, std::string_view text) {
    std::string key = std::to_string(amount.cents());
    key += '\x1f';
    key += date.format();
    key += '\x1f';
    key += text;
    return key;
}

}  // namespace

std::string matchingText(std::string_view description) {
    const std::string folded = foldForSearch(trimmedText(description));
    std::string text;
    text.reserve(folded.size());
    bool space = false;
    for (char c : folded) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            // A blank is only remembered here and written once another character follows. Runs of
            // blanks therefore become one space, and none is left at the start or end.
            space = !text.empty();
            continue;
        }
        if (space) text += ' ';
        space = false;
        text += c;
    }
    return text;
}

std::vector<LineMatch> matchStatementLines(const std::vector<StatementLine>& lines,
                                           const std::vector<HeldTransaction>& held, TargetKind kind) {
    std::vector<LineMatch> matches(lines.size());
    std::vector<Candidate> candidates(held.size());
    for (std::size_t h = 0; h < held.size(); ++h) {
        const auto amount = signedAmountOn(held[h].transaction, kind);
        // A transaction that does not move this kind of holder starts as taken, so no pass looks
        // at it and its placeholder amount of zero is never matched.
        candidates[h] = {amount.value_or(Money::zero()), held[h].transaction.date.difference(kEpoch), !amount};
    }
    const auto take = [&](std::size_t line, std::size_t h, MatchTier tier, MatchBasis basis) {
        candidates[h].taken = true;
        matches[line] = {tier, basis, h, lines[line].date.difference(held[h].transaction.date)};
    };
    const auto unmatched = [&](std::size_t line) { return !matches[line].held.has_value(); };

    // 1. The same bank identifier. A bank that reuses an identifier for another
    // movement must not make that movement vanish: the amount must agree too.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byBankId;
    // The map's keys are views of the text in held, which outlives the map.
    for (std::size_t h = 0; h < held.size(); ++h)
        if (!held[h].fitId.empty() && !candidates[h].taken) byBankId[held[h].fitId].push_back(h);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].fitId.empty()) continue;
        const auto found = byBankId.find(lines[i].fitId);
        if (found == byBankId.end()) continue;
        // Several stored rows may share an identifier, so the search goes on past those that are
        // taken or differ in amount.
        for (std::size_t h : found->second) {
            if (candidates[h].taken || candidates[h].amount != lines[i].amount) continue;
            take(i, h, MatchTier::same, MatchBasis::bankId);
            break;
        }
    }

    // 2. The same amount, date and description, one stored row per line.
    std::unordered_map<std::string, std::deque<std::size_t>> byDetails;
    for (std::size_t h = 0; h < held.size(); ++h) {
        if (candidates[h].taken) continue;
        const auto& t = held[h].transaction;
        byDetails[detailsKey(candidates[h].amount, t.date, matchingText(t.description))].push_back(h);
    }
    // Rows with equal details are handed out one at a time. If two identical purchases are in the
    // statement and one is stored, the first line takes it and the second goes on to the next
    // pass.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!unmatched(i)) continue;
        const auto found = byDetails.find(detailsKey(lines[i].amount, lines[i].date, matchingText(lines[i].description)));
        if (found == byDetails.end()) continue;
        auto& queue = found->second;
        while (!queue.empty() && candidates[queue.front()].taken) queue.pop_front();
        if (queue.empty()) continue;
        take(i, queue.front(), MatchTier::same, MatchBasis::sameDetails);
        queue.pop_front();
    }

    // 3. The same amount at the nearest date within kProbableDays: every pair
    // is weighed before any is taken, so the closest pairs win.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> byAmount;  // each sorted by day
    for (std::size_t h = 0; h < held.size(); ++h)
        if (!candidates[h].taken) byAmount[candidates[h].amount.cents()].push_back(h);
    for (auto& [amount, indexes] : byAmount)
        std::stable_sort(indexes.begin(), indexes.end(),
                         [&](std::size_t a, std::size_t b) { return candidates[a].day < candidates[b].day; });
    std::vector<std::tuple<int, std::size_t, std::size_t>> pairs;  // distance, line, held
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!unmatched(i)) continue;
        const auto found = byAmount.find(lines[i].amount.cents());
        if (found == byAmount.end()) continue;
        const auto& indexes = found->second;
        const int day = lines[i].date.difference(kEpoch);
        // The binary search relies on the sort by day above, and finds the first row no earlier
        // than kProbableDays before the line.
        auto it = std::lower_bound(indexes.begin(), indexes.end(), day - kProbableDays,
                                   [&](std::size_t h, int d) { return candidates[h].day < d; });
        std::vector<std::pair<int, std::size_t>> near;
        for (; it != indexes.end() && candidates[*it].day <= day + kProbableDays; ++it)
            near.emplace_back(std::abs(candidates[*it].day - day), *it);
        const std::size_t keep = std::min(near.size(), kNearestCandidates);
        // Orders by distance and then by held index, and only as far as the candidates that are
        // kept.
        std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(keep), near.end());
        for (std::size_t n = 0; n < keep; ++n) pairs.emplace_back(near[n].first, i, near[n].second);
    }
    // Suppose lines of the 10th and the 12th compete for one row of the 12th: the pair at distance
    // 0 comes before the pair at distance 2, so the second line gets it. Equal distances go to the
    // earlier line, then the earlier row, which keeps the result repeatable.
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [distance, line, h] : pairs)
        if (unmatched(line) && !candidates[h].taken) take(line, h, MatchTier::probable, MatchBasis::nearDate);
    // A line that found no partner keeps its default LineMatch, without a held index.
    return matches;
}

}  // namespace lumarest
