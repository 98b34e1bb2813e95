#pragma once

#include <QPointer>

#include <utility>

#include "presentation/shared/background_worker.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

// Runs `job()` on `worker`, then `onDone(outcome)` on the receiver's thread;
// nothing is delivered once the receiver is gone (the screen closed). The way
// the screens' blocking steps (backup, sync, import) come back to the UI.
template <class Receiver, class Job, class OnDone>
void runWorkerJob(BackgroundWorker& worker, Receiver* receiver, Job job, OnDone onDone) {
    worker.post([self = QPointer<Receiver>(receiver), job = std::move(job), onDone = std::move(onDone)]() mutable {
        runAndDeliver(job, self, std::move(onDone));
    });
}

}  // namespace lumarest
