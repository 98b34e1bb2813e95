/*
 * Selects transactions in one read job on the ledger worker, then builds and writes the CSV on the
 * calling thread. The job settles the date range, the holder and the order, and hands back a plain
 * list. A holder that is not found ends the export before the file is touched.
 */
#include "application/import/statement_export.h"

#include <algorithm>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "data/import/csv_export.h"
#include "domain/repositories/repositories.h"
#include "platform/private_files.h"

namespace lumarest {

Result<std::size_t> exportStatementCsv(AppContainer& container, const std::filesystem::path& file,
                                       const ExportSelection& selection) {
    // Capturing by reference is sound because get() blocks until the job is over.
    auto selected = container.ledgerWorkerProvider().submitRead([&]() -> Result<std::vector<Transaction>> {
        TransactionQuery query;
        query.from = selection.from;
        query.to = selection.to;
        query.order = TransactionQuery::Order::newestFirst;
        auto transactions = container.transactionRepositoryProvider().find(query);
        if (const auto& holder = selection.holder) {
            // Both are kept because a transaction's reference is matched against either one.
            std::optional<std::pair<std::string, std::string>> names;  // name, id
            if (holder->kind == TargetKind::account) {
                if (const auto a = container.accountRepositoryProvider().findByIdOrName(holder->reference))
                    names = {a->name, a->id};
            } else if (const auto c = container.cardRepositoryProvider().findByIdOrName(holder->reference)) {
                names = {c->name, c->id};
            }
            if (!names)
                return DomainFailure::notFound(holder->kind == TargetKind::account ? "Account" : "Card",
                                               holder->reference);
            // Drops transactions with no reference of this kind, those of another holder, and
            // those signedAmountOn rejects for this kind of holder.
            std::erase_if(transactions, [&](const Transaction& t) {
                const auto& ref = holder->kind == TargetKind::account ? t.account : t.card;
                return !ref || (*ref != names->first && *ref != names->second) || !signedAmountOn(t, holder->kind);
            });
        }
        std::reverse(transactions.begin(), transactions.end());
        return Result<std::vector<Transaction>>::success(std::move(transactions));
    }).get();
    if (!selected.isSuccess()) return selected.failure();
    const auto& transactions = selected.value();
    // Runs after the job has ended, so a slow disk does not hold up the worker's queue. An empty
    // selection still writes a file and returns 0.
    writeFileAtomically(file, statementCsv(transactions, selection.holder ? std::optional(selection.holder->kind)
                                                                           : std::nullopt));
    return Result<std::size_t>::success(transactions.size());
}

}  // namespace lumarest
