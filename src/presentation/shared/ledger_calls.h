#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <future>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "application/ledger/ledger_worker.h"

namespace lumarest {

// What a ledger call hands back to the UI thread: the job's value, or the
// description of the error it raised.
template <class T>
using CallOutcome = std::variant<T, QString>;

// The description of the exception being handled, for a notice.
QString describeCurrentException();

// Runs jobs for one QObject (a view model) on the ledger worker and delivers
// each outcome on that object's thread with a queued call. Destroying it waits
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
        using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
        prune();
        pending_.push_back(worker_.submitSequence([this, job = std::move(job), onDone = std::move(onDone),
                                                   scope]() mutable {
            CallOutcome<Value> outcome = QString();
            try {
                auto runJob = [&]() -> R { return scope == Scope::OneTransaction ? worker_.run(job) : job(); };
                if constexpr (std::is_void_v<R>) {
                    runJob();
                    outcome = std::monostate{};
                } else {
                    outcome = runJob();
                }
            } catch (...) {
                outcome = describeCurrentException();
            }
            QMetaObject::invokeMethod(
                receiver_, [onDone = std::move(onDone), outcome = std::move(outcome)]() mutable { onDone(std::move(outcome)); },
                Qt::QueuedConnection);
        }));
    }

    void prune() {
        using namespace std::chrono_literals;
        std::erase_if(pending_, [](const std::future<void>& f) { return f.wait_for(0s) == std::future_status::ready; });
    }

    LedgerWorker& worker_;
    QObject* receiver_;
    std::vector<std::future<void>> pending_;
};

}  // namespace lumarest
