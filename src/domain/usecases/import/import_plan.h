#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/usecases/import/balance_comparison.h"
#include "domain/usecases/import/category_guesser.h"
#include "domain/usecases/import/statement_matcher.h"

namespace lumarest {

// What the user decided about one line in the preview.
struct LineChoice {
    std::optional<bool> include;               // new and probable lines; a line already in the ledger never is
    std::optional<std::string> category;       // a category key
    std::optional<std::string> payingAccount;  // card payments: the account the money left
};

// A statement to import into a target, with the user's decisions.
struct ImportRequest {
    BankStatement statement;
    ImportTarget target;
    bool includeProbable = false;
    // The paying account of card payment lines that have no choice of their own.
    std::optional<std::string> payingAccount;
    std::map<std::size_t, LineChoice> choices;  // by index in statement.lines
};

// The account or card the statement goes to, as stored.
struct ResolvedTarget {
    TargetKind kind = TargetKind::account;
    std::string id;
    std::string name;
};

// One statement line in the preview: where it stands against the ledger,
// why, and what importing it records.
struct PlannedLine {
    StatementLine line;
    LineMatch match;
    std::optional<Transaction> matched;  // the stored transaction it matches
    std::string reason;                  // why it matches, in Spanish; empty for a new line
    CategoryGuess category;
    TxType recordedType = TxType::expense;
    std::optional<std::string> payingAccount;  // the paying account's name, for a card payment
    bool included = false;  // the user's choice, or its tier's default: new yes, probable no, same never
    std::string skipReason;  // why an included line cannot be recorded (a card payment without its account)

    bool willRecord() const { return included && skipReason.empty(); }
};

struct ImportPlan {
    ResolvedTarget target;
    std::vector<PlannedLine> lines;
    std::vector<OmittedLine> failed;
    std::vector<OmittedLine> ignored;
    // The statement's balance beside the target's after the import, when the file gives one.
    std::optional<BalanceComparison> balance;

    std::size_t countOf(MatchTier tier) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.match.tier == tier;
        return n;
    }
    std::size_t recordCount() const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.willRecord();
        return n;
    }
};

}  // namespace lumarest
