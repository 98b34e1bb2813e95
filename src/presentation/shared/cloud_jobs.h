#pragma once

#include <utility>

#include "application/backup/cloud_backup.h"
#include "presentation/shared/worker_jobs.h"

namespace lumarest {

// Runs `job(cloud)` on `worker`, then `onDone(outcome)` on the receiver's
// thread (see runWorkerJob): a blocking step of backup or sync.
template <class Receiver, class Job, class OnDone>
void runCloudJob(BackgroundWorker& worker, CloudBackup& cloud, Receiver* receiver, Job job, OnDone onDone) {
    runWorkerJob(worker, receiver, [&cloud, job = std::move(job)]() mutable { return job(cloud); }, std::move(onDone));
}

}  // namespace lumarest
