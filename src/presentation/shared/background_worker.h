#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lumarest {

// The thread that talks to the model providers, so that neither the UI thread
// nor the ledger worker waits on the network. Jobs run one at a time, in FIFO
// order; a job that needs the ledger queues its reads to the ledger worker.
class BackgroundWorker {
public:
    BackgroundWorker();
    // Finishes the queued jobs, then stops: each is bounded by its provider's time limits.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Queues `job`; an exception escaping it is dropped, so jobs report their own failures.
    void post(std::function<void()> job);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace lumarest
