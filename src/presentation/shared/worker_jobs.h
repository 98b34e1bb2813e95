#pragma once

#include <QPointer>
#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

#include "presentation/shared/background_worker.h"
#include "presentation/shared/ledger_calls.h"

namespace lumarest {

// What a blocking job returned (std::monostate for none), or the description
// of the exception it raised.
template <class Result>
using JobOutcome = CallOutcome<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>>;

// Runs `job()` on `worker`, then `onDone(outcome)` on the receiver's thread;
// nothing is delivered once the receiver is gone (the screen closed). The way
// the screens' blocking steps (backup, sync, import) come back to the UI.
template <class Receiver, class Job, class OnDone>
void runWorkerJob(BackgroundWorker& worker, Receiver* receiver, Job job, OnDone onDone) {
    using Result = std::invoke_result_t<Job&>;
    const QPointer<Receiver> self(receiver);
    worker.post([self, job = std::move(job), onDone = std::move(onDone)]() mutable {
        JobOutcome<Result> outcome = QString();
        try {
            if constexpr (std::is_void_v<Result>) {
                job();
                outcome = std::monostate{};
            } else {
                outcome = job();
            }
        } catch (...) {
            outcome = describeCurrentException();
        }
        deliverTo(self, [outcome = std::move(outcome), onDone = std::move(onDone)](Receiver&) mutable {
            onDone(std::move(outcome));
        });
    });
}

}  // namespace lumarest
