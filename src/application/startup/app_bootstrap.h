#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumarest {

class LedgerWorker;

// What one start-up stage did, for the CLI's `init` and the logs.
struct StageReport {
    std::string stage;
    std::string summary;
};

// The start-up job: its stages run strictly in order, each as its own ledger
// job. The first stage that raises ends the job with that error; what earlier
// stages wrote stays.
class AppBootstrap {
public:
    struct Stage {
        std::string name;
        std::function<std::string()> run;  // runs inside a ledger job; returns its summary
    };

    AppBootstrap(LedgerWorker& worker, std::vector<Stage> stages) : worker_(worker), stages_(std::move(stages)) {}

    // Blocks until every stage has run; throws the failing stage's error.
    // Must be called off the worker thread, or from a submitSequence job.
    std::vector<StageReport> run();

    const std::vector<Stage>& stages() const { return stages_; }

private:
    LedgerWorker& worker_;
    std::vector<Stage> stages_;
};

}  // namespace lumarest
