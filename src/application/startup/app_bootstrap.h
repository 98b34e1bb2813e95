#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumarest {

class LedgerWorker;

// What one start-up stage did.
struct StageOutcome {
    std::string summary;  // for the CLI's `init` and the logs
    // What the stage had to leave undone, one line each ("<what>: <why>"):
    // the application shows them, so that a skipped rent payment is not silent.
    std::vector<std::string> skipped;
};

struct StageReport {
    std::string stage;
    std::string summary;
    std::vector<std::string> skipped;
};

// The start-up job: its stages run strictly in order. The first stage that
// raises ends the job with that error; what earlier stages wrote stays.
class AppBootstrap {
public:
    struct Stage {
        enum class Scope {
            oneTransaction,  // the stage runs as one ledger job
            ownSteps         // the stage commits its own steps (LedgerSteps)
        };
        std::string name;
        Scope scope;
        std::function<StageOutcome()> run;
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
