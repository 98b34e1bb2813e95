#pragma once

#include <type_traits>
#include <utility>

#include "application/ledger/ledger_worker.h"

namespace lumarest {

// Runs one ledger operation (a use case call, or several calls that belong
// together) as one ledger job and returns its Result. When the operation
// returns a failure or throws, everything it wrote is rolled back, so no
// caller ever sees half an operation stored; an exception still reaches the
// caller. Called from inside a job, it nests as a savepoint.
template <class Operation>
auto runLedgerOperation(LedgerWorker& worker, Operation operation) -> std::invoke_result_t<Operation&> {
    using Outcome = std::invoke_result_t<Operation&>;
    // Carries a failure out of the job, whose exception rolls the job back.
    struct Refused {
        Outcome outcome;
    };
    try {
        return worker.run([&]() -> Outcome {
            Outcome outcome = operation();
            if (!outcome.isSuccess()) throw Refused{std::move(outcome)};
            return outcome;
        });
    } catch (Refused& refused) {
        return std::move(refused.outcome);
    }
}

}  // namespace lumarest
