#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "application/ledger/ledger_worker.h"

namespace lumarest {

// A shared value computed on the ledger worker: recomputed after every commit
// that writes one of its tables, and when invalidated (a screen that changed
// something the value reads but its tables do not show, or the day changed),
// which starts it again from every table unknown.
// Listeners are called on the worker thread with each new value or error.
template <class T>
class DerivedValue {
    struct State;  // declared before Listening names it (clang needs it there)

public:
    using Listener = std::function<void(const LiveValue<T>&)>;

    // Stops one listener. Once the destructor returns, that listener is not running and never runs again.
    class Listening {
    public:
        Listening() = default;
        Listening(std::shared_ptr<typename DerivedValue::State> state, int id) : state_(std::move(state)), id_(id) {}
        Listening(Listening&&) noexcept = default;
        Listening& operator=(Listening&& other) noexcept {
            stop();
            state_ = std::move(other.state_);
            id_ = other.id_;
            return *this;
        }
        ~Listening() { stop(); }
        void stop() {
            if (!state_) return;
            std::lock_guard lock(state_->mutex);
            state_->listeners.erase(id_);
            state_.reset();
        }

    private:
        std::shared_ptr<typename DerivedValue::State> state_;
        int id_ = 0;
    };

    DerivedValue(LedgerWorker& worker, IncrementalQuery<T> query)
        : worker_(worker), query_(std::move(query)), state_(std::make_shared<State>()) {}
    DerivedValue(LedgerWorker& worker, LiveQuery<T> query)
        : DerivedValue(worker, IncrementalQuery<T>::readInFull(std::move(query))) {}

    // `listener` gets the latest value at once when there is one, then every
    // recomputation. The first listener starts the computing.
    [[nodiscard]] Listening listen(Listener listener) {
        int id = 0;
        {
            std::lock_guard lock(state_->mutex);
            id = state_->nextId++;
            state_->listeners.emplace(id, listener);
            if (state_->latest) listener(*state_->latest);
        }
        std::lock_guard lock(subscriptionMutex_);
        if (!started_) {
            started_ = true;
            subscription_ = watch();
        }
        return Listening(state_, id);
    }

    // Recomputes, after the ledger jobs queued before it, and delivers to every listener.
    void invalidate() {
        Subscription replaced;  // dropped after the lock is released: dropping waits for a running delivery
        std::lock_guard lock(subscriptionMutex_);
        if (started_) replaced = std::exchange(subscription_, watch());
    }

private:
    struct State {
        std::recursive_mutex mutex;  // a listener may stop listening from inside its call
        std::map<int, Listener> listeners;
        std::optional<LiveValue<T>> latest;
        int nextId = 0;
    };

    // A fresh watch delivers at once.
    Subscription watch() {
        return worker_.watch(query_, std::function([state = state_](const LiveValue<T>& value) {
            std::lock_guard lock(state->mutex);
            state->latest = value;
            std::vector<int> ids;
            for (const auto& entry : state->listeners) ids.push_back(entry.first);
            for (int id : ids) {
                auto it = state->listeners.find(id);
                if (it != state->listeners.end()) it->second(value);
            }
        }));
    }

    LedgerWorker& worker_;
    const IncrementalQuery<T> query_;
    std::shared_ptr<State> state_;
    std::mutex subscriptionMutex_;
    bool started_ = false;  // guarded by subscriptionMutex_
    Subscription subscription_;  // guarded by subscriptionMutex_
};

}  // namespace lumarest
