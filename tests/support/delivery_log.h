#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/repositories/live_query.h"

namespace lumarest::testing {

// Records what a live list or derived value delivers on the worker thread, for
// the test thread to wait on.
template <class T>
class DeliveryLog {
public:
    std::function<void(const LiveValue<T>&)> sink() {
        return [this](const LiveValue<T>& value) {
            std::lock_guard lock(mutex_);
            values_.push_back(value);
            arrived_.notify_all();
        };
    }

    // The n-th delivery (from 1), waiting up to ten seconds for it.
    LiveValue<T> await(std::size_t n) {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return values_.size() >= n; }))
            throw std::runtime_error("delivery " + std::to_string(n) + " never came");
        return values_[n - 1];
    }

    std::size_t count() {
        std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<LiveValue<T>> values_;
};

}  // namespace lumarest::testing
