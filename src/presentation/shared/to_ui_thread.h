#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

namespace lumarest {

// The one way back to the UI thread from the ledger worker and the background
// worker: a value, or the description of the error that produced none, handed
// to the receiver on its own thread unless it is gone by then.

// What a job hands back to the UI thread: its value, or the description of the
// error it raised.
template <class T>
using CallOutcome = std::variant<T, QString>;

// What a job returning `Result` hands back (std::monostate for none).
template <class Result>
using JobOutcome = CallOutcome<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>>;

// The description of the exception being handled, for a notice.
QString describeCurrentException();

// Runs `step(receiver)` on the receiver's (UI) thread as a queued call, unless
// the receiver is gone by then. Call it from any thread, as long as `receiver`
// was taken with QPointer on its own thread.
template <class Receiver, class Step>
void deliverTo(const QPointer<Receiver>& receiver, Step step) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver, step = std::move(step)]() mutable {
            if (receiver) step(*receiver);
        },
        Qt::QueuedConnection);
}

// Runs `job()` on this thread, then `onDone(outcome)` on the receiver's thread
// (deliverTo): what the job returned, or the description of what it raised.
template <class Receiver, class Job, class OnDone>
void runAndDeliver(Job& job, const QPointer<Receiver>& receiver, OnDone onDone) {
    using Result = std::invoke_result_t<Job&>;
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
    deliverTo(receiver, [outcome = std::move(outcome), onDone = std::move(onDone)](Receiver&) mutable {
        onDone(std::move(outcome));
    });
}

}  // namespace lumarest
