#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

#include "application/ledger/ledger_worker.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

// Keeps one live list flowing into a QObject: every delivery (the complete
// current value, or the error reading it raised) is handed to `onValue` on the
// receiver's thread. Make it a member of the receiver: destroying it stops the
// deliveries before the receiver goes away.
template <class T>
class LiveBinding {
public:
    LiveBinding() = default;

    void bind(LedgerWorker& worker, LiveQuery<T> query, QObject* receiver, std::function<void(LiveValue<T>)> onValue) {
        subscription_ = worker.watch(std::move(query), std::function<void(const LiveValue<T>&)>(
                                                           [self = QPointer<QObject>(receiver), onValue](const LiveValue<T>& value) {
                                                               deliverTo(self, [onValue, value](QObject&) { onValue(value); });
                                                           }));
    }

private:
    Subscription subscription_;
};

}  // namespace lumarest
