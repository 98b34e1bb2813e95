/*
 * Passes each start-up stage to the ledger worker in turn and collects what the stages report.
 */
#include "application/startup/app_bootstrap.h"

#include "application/ledger/ledger_worker.h"

namespace lumarest {

std::vector<StageReport> AppBootstrap::run() {
    std::vector<StageReport> reports;
    for (const auto& stage : stages_) {
        // Both branches wait for the stage before the next begins. An error leaves the loop here,
        // and the reports gathered so far are lost with it.
        StageOutcome outcome = stage.scope == Stage::Scope::oneTransaction
                                   ? worker_.run(stage.run)
                                   : worker_.submitSequence(stage.run).get();
        reports.push_back({stage.name, std::move(outcome.summary), std::move(outcome.skipped)});
    }
    return reports;
}

}  // namespace lumarest
