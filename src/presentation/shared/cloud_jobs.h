#pragma once

#include <QPointer>
#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

#include "application/backup/cloud_backup.h"
#include "presentation/shared/background_worker.h"
#include "presentation/shared/ledger_calls.h"

namespace lumarest {

// What a blocking step of backup or sync returned (std::monostate for none),
// or the description of the exception it raised.
template <class Job>
using CloudOutcome = CallOutcome<std::conditional_t<std::is_void_v<std::invoke_result_t<Job, CloudBackup&>>, std::monostate,
                                                    std::invoke_result_t<Job, CloudBackup&>>>;

// Runs `job(cloud)` on `worker`, then `onDone(outcome)` on the receiver's
// thread; nothing is delivered once the receiver is gone (the screen closed).
template <class Receiver, class Job, class OnDone>
void runCloudJob(BackgroundWorker& worker, CloudBackup& cloud, Receiver* receiver, Job job, OnDone onDone) {
    const QPointer<Receiver> self(receiver);
    worker.post([&cloud, self, job = std::move(job), onDone = std::move(onDone)]() mutable {
        CloudOutcome<Job> outcome;
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Job, CloudBackup&>>) job(cloud);
            else outcome = job(cloud);
        } catch (...) {
            outcome = describeCurrentException();
        }
        deliverTo(self, [outcome = std::move(outcome), onDone = std::move(onDone)](Receiver&) mutable {
            onDone(std::move(outcome));
        });
    });
}

}  // namespace lumarest
