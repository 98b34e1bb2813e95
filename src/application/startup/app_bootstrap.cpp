#include "application/startup/app_bootstrap.h"

#include "application/ledger/ledger_worker.h"

namespace lumarest {

std::vector<StageReport> AppBootstrap::run() {
    std::vector<StageReport> reports;
    for (const auto& stage : stages_) reports.push_back({stage.name, worker_.run(stage.run)});
    return reports;
}

}  // namespace lumarest
