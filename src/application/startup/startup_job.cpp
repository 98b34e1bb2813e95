#include "application/startup/startup_job.h"

#include "application/backup/automatic_backup_checker.h"
#include "application/ledger/search_index_upkeep.h"
#include "application/providers/app_container.h"
#include "application/services/card_billing_cycle_scheduler.h"
#include "application/services/monthly_init_scheduler.h"
#include "application/startup/category_seeder.h"
#include "application/startup/start_of_month_reports.h"
#include "data/database/transaction_search_index.h"

namespace lumarest {

AppBootstrap startupJob(AppContainer& container) {
    using Scope = AppBootstrap::Stage::Scope;
    std::vector<AppBootstrap::Stage> stages = {
        // The start-of-month stages commit step by step, so that one charge or
        // card that cannot be handled never undoes the others or blocks the start.
        {"monthly_init", Scope::ownSteps,
         [&container] { return describeMonthlyInit(container.monthlyInitSchedulerProvider().ensureRun().value()); }},
        {"card_billing_cycle", Scope::ownSteps,
         [&container] {
             return describeCardRefresh(container.cardBillingCycleSchedulerProvider().ensureRun().value());
         }},
        // Its own steps: the upload must not hold a transaction open.
        {"automatic_backup", Scope::ownSteps,
         [&container] { return StageOutcome{describe(container.automaticBackupCheckerProvider().ensureRun()), {}}; }},
        {"category_seeding", Scope::oneTransaction,
         [&container] {
             CategorySeeder seeder(container.categoryRepositoryProvider(), container.idGeneratorProvider(),
                                   container.clockProvider());
             const auto added = seeder.ensureSeeded();
             return StageOutcome{std::to_string(added.size()) + " categorías añadidas", {}};
         }},
        // Last, and only queued: the folding runs behind the screens' first reads.
        {"search_index", Scope::oneTransaction,
         [&container] {
             const std::size_t pending = TransactionSearchIndex(container.appDatabaseProvider()).pendingCount();
             catchUpSearchIndexInBackground(container.ledgerWorkerProvider(), container.appDatabaseProvider());
             return StageOutcome{std::to_string(pending) + " movimientos por indexar para la búsqueda", {}};
         }},
    };
    return AppBootstrap(container.ledgerWorkerProvider(), std::move(stages));
}

}  // namespace lumarest
