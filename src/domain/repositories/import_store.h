#pragma once

// What statement imports keep beside the ledger, in tables of the program's
// own (not part of the file format: backups and sync leave them alone, so a
// restore may leave records of transactions that no longer exist; readers
// here skip those). Implementations run on the ledger worker's connection:
// call them only from inside a ledger job.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/usecases/import/category_rules.h"
#include "domain/usecases/import/import_target.h"
#include "domain/usecases/import/statement_matcher.h"

namespace lumarest {

// One import: the transactions it recorded are its lines.
struct ImportBatch {
    std::string id;
    Instant createdAt;
    std::string fileName;
    std::string format;  // "csv", "ofx" or "qif"
    TargetKind targetKind = TargetKind::account;
    std::string target;  // the account's or card's name at the time
    int lineCount = 0;   // transactions recorded

    bool operator==(const ImportBatch&) const = default;
};

// A transaction an import recorded, and where it came from.
struct ImportedLine {
    std::string transactionId;
    std::string batchId;
    std::string fitId;  // empty when the file had none
    int sourceLine = 0;
};

class ImportStore {
public:
    virtual ~ImportStore() = default;

    // Runs `record`, which only adds transactions (and their lines), with the
    // upkeep every stored row otherwise pays (search text, sync state) done
    // once for all of them afterwards. Inside a ledger operation.
    virtual void appendingTransactions(const std::function<void()>& record) = 0;
    virtual void addBatch(const ImportBatch& batch) = 0;
    virtual void addLine(const ImportedLine& line) = 0;
    // The batch recorded last, or the one with that id.
    virtual std::optional<ImportBatch> lastBatch() = 0;
    virtual std::optional<ImportBatch> findBatch(const std::string& id) = 0;
    // The transaction ids the batch recorded, in the order recorded.
    virtual std::vector<std::string> transactionsOf(const std::string& batchId) = 0;
    // Forgets the batch and its lines (not their transactions).
    virtual void removeBatch(const std::string& batchId) = 0;

    // The transactions naming the holder by any of `references` (its name or
    // id, as stored) dated from `from` to `to`, and those anywhere in time that
    // an import recorded with a bank identifier; each with that identifier.
    virtual std::vector<HeldTransaction> heldTransactions(TargetKind kind, const std::vector<std::string>& references,
                                                          const DateOnly& from, const DateOnly& to) = 0;

    // Category rules, oldest first. Adding a pattern that folds like a stored
    // one gives that rule the new category, and returns the rule as stored.
    virtual std::vector<CategoryRule> rules() = 0;
    virtual CategoryRule addRule(const CategoryRule& rule) = 0;
    virtual void removeRule(const std::string& id) = 0;

    // The CSV columns last used for files whose header is `layout`.
    virtual std::optional<std::string> csvMappingFor(const std::string& layout) = 0;
    virtual void rememberCsvMapping(const std::string& layout, const std::string& mapping, Instant at) = 0;
};

}  // namespace lumarest
