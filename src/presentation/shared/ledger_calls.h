#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <future>
#include <type_traits>
#include <utility>
#include <vector>

#include "application/ledger/ledger_worker.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

// Runs jobs for one QObject (a view model) on the ledger worker and delivers
// each outcome on that object's thread (runAndDeliver). Destroying it waits
// for the calls still running, so none reports to a destroyed object: make it
// a member of the view model it serves.
class LedgerCalls {
public:
    LedgerCalls(LedgerWorker& worker, QObject* receiver) : worker_(worker), receiver_(receiver) {}
    ~LedgerCalls() {
        for (auto& pending : pending_) pending.wait();
    }
    LedgerCalls(const LedgerCalls&) = delete;
    LedgerCalls& operator=(const LedgerCalls&) = delete;

    // `job` runs as one ledger job (one transaction); `onDone(CallOutcome<R>)`
    // then runs on the receiver's thread.
    template <class Job, class Done>
    void call(Job job, Done onDone) {
        dispatch(std::move(job), std::move(onDone), Scope::OneTransaction);
    }

    // As call, for a job with no transaction of its own whose steps each commit
    // (start-up: what earlier stages wrote stays when a later one fails).
    template <class Job, class Done>
    void callSequence(Job job, Done onDone) {
        dispatch(std::move(job), std::move(onDone), Scope::StepsCommitAlone);
    }

private:
    enum class Scope { OneTransaction, StepsCommitAlone };

    template <class Job, class Done>
    void dispatch(Job job, Done onDone, Scope scope) {
        using R = std::invoke_result_t<Job&>;
        prune();
        pending_.push_back(worker_.submitSequence([this, job = std::move(job), onDone = std::move(onDone),
                                                   scope]() mutable {
            auto runJob = [&]() -> R { return scope == Scope::OneTransaction ? worker_.run(job) : job(); };
            runAndDeliver(runJob, receiver_, std::move(onDone));
        }));
    }

    void prune() {
        using namespace std::chrono_literals;
        std::erase_if(pending_, [](const std::future<void>& f) { return f.wait_for(0s) == std::future_status::ready; });
    }

    LedgerWorker& worker_;
    const QPointer<QObject> receiver_;
    std::vector<std::future<void>> pending_;
};

}  // namespace lumarest
