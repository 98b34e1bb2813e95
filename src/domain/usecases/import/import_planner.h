#pragma once

#include "domain/failures/result.h"
#include "domain/repositories/import_store.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/import/import_plan.h"

namespace lumarest {

// Lays a statement beside the ledger: the target and paying accounts looked
// up, each line matched against the target's stored transactions, its
// category guessed (or the user's), whether it is included and what it
// records, and the balance check. Writes nothing: the preview runs it in a
// read job, the import again inside its own operation, so what was written
// since the preview is never recorded twice. Run it inside a ledger job.
class ImportPlanner {
public:
    ImportPlanner(TransactionRepository& transactions, AccountRepository& accounts, CardRepository& cards,
                  CategoryRepository& categories, ImportStore& store)
        : transactions_(transactions), accounts_(accounts), cards_(cards), categories_(categories), store_(store) {}

    // Failures: notFound ("Account" or "Card") for the target, notFound
    // ("Account") for a paying account.
    Result<ImportPlan> plan(const ImportRequest& request);

    // How many of the newest transactions categories are learned from.
    static constexpr std::size_t kHistoryToLearnFrom = 20000;

private:
    std::optional<ResolvedTarget> resolve(const ImportTarget& target);
    std::vector<HeldTransaction> heldFor(const ResolvedTarget& target, const std::vector<StatementLine>& lines);
    std::optional<BalanceComparison> balanceAfter(const ImportPlan& plan, const std::optional<StatementBalance>& stated);

    TransactionRepository& transactions_;
    AccountRepository& accounts_;
    CardRepository& cards_;
    CategoryRepository& categories_;
    ImportStore& store_;
};

}  // namespace lumarest
