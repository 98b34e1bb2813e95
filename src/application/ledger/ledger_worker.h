#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "domain/repositories/live_query.h"

namespace lumarest {

class AppDatabase;
class Subscription;

// The one thread that owns the SQLite connection. Jobs run in FIFO order, each
// inside one transaction: when a job throws, nothing it wrote stays and the
// exception reaches the caller's future. After each commit the live lists that
// read a written table are re-read (once, however many commits came since) and
// delivered, on this thread, to their listeners; lists that follow rows
// (watchRows) are told which rows were written instead.
class LedgerWorker {
public:
    explicit LedgerWorker(AppDatabase& db);
    // Finishes every queued job, then stops.
    ~LedgerWorker();
    LedgerWorker(const LedgerWorker&) = delete;
    LedgerWorker& operator=(const LedgerWorker&) = delete;

    // Queues `job` to run inside one write transaction. Called from the worker
    // thread itself, it runs at once as a nested savepoint.
    template <class F>
    auto submit(F job) -> std::future<std::invoke_result_t<F>> {
        return enqueue(std::move(job), Kind::write);
    }
    // As submit, for jobs that only read (a deferred transaction: one consistent snapshot).
    template <class F>
    auto submitRead(F job) -> std::future<std::invoke_result_t<F>> {
        return enqueue(std::move(job), Kind::read);
    }
    // Queues `job` with no transaction of its own: for sequences of jobs, such as
    // start-up, whose steps must each commit (it calls run() for each step).
    template <class F>
    auto submitSequence(F job) -> std::future<std::invoke_result_t<F>> {
        return enqueue(std::move(job), Kind::none);
    }
    // Runs `step` as a write job, again and again while it returns true, each
    // run queued behind the jobs submitted meanwhile: long upkeep holds the
    // user's jobs up by one step at most. Ends when the worker stops, or when a
    // step throws (what that step wrote is undone).
    void submitInSteps(std::function<bool()> step);
    // submit() and wait for the result (rethrows the job's exception).
    template <class F>
    auto run(F job) -> std::invoke_result_t<F> {
        return submit(std::move(job)).get();
    }

    // Delivers query's value now and after every commit that writes one of its
    // tables, until the subscription is dropped. `deliver` runs on the worker thread.
    template <class T>
    Subscription watch(IncrementalQuery<T> query, std::function<void(const LiveValue<T>&)> deliver);
    template <class T>
    Subscription watch(LiveQuery<T> query, std::function<void(const LiveValue<T>&)> deliver);

    // Calls `onWrite` on the worker thread now, with every row unknown, and
    // after every commit that writes `table`, with the rows written since (once,
    // however many commits came since), until the subscription is dropped.
    // `onWrite` runs outside any transaction and must not throw.
    Subscription watchRows(std::string table, std::function<void(const WrittenRows&)> onWrite);

    // Re-reads every live list if another process committed to the file since
    // the last look (the CLI writing while the app runs).
    void checkExternalChanges();

    bool isWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    // The connection its jobs use: for the core's readers to hold, used only inside jobs.
    AppDatabase& database() const { return db_; }

private:
    enum class Kind { write, read, none };

    struct Watcher {
        std::vector<std::string> tables;
        std::function<void(const WrittenTables&)> refresh;  // reads and delivers
        std::recursive_mutex mutex;  // held while delivering; cancel waits on it (or is the deliverer)
        bool active = true;
        bool dirty = false;
        WrittenTables written;  // since the last refresh; guarded by the worker's mutex_
    };
    friend class Subscription;

    template <class F>
    auto enqueue(F job, Kind kind) -> std::future<std::invoke_result_t<F>>;
    template <class F>
    auto runInTransaction(F& job, Kind kind) -> std::invoke_result_t<F>;
    // Runs `body` inside one read or write transaction; commits when it
    // returns, and when it throws leaves nothing it wrote.
    void inTransaction(Kind kind, const std::function<void()>& body);

    void post(std::function<void()> task);
    void loop();
    void onCommit(const WrittenTables& written);
    static void markUnknown(Watcher& watcher);
    void markAllDirty();
    void scheduleRefresh();
    void refreshDirty();
    std::shared_ptr<Watcher> addWatcher(std::vector<std::string> tables,
                                        std::function<void(const WrittenTables&)> refresh);

    AppDatabase& db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    bool refreshQueued_ = false;  // guarded by mutex_
    std::vector<std::shared_ptr<Watcher>> watchers_;  // guarded by mutex_
    std::int64_t lastDataVersion_ = -1;               // worker thread only
    std::thread thread_;
};

// Keeps a live list delivering; dropping it stops deliveries, and once the
// destructor returns no delivery is running or will run.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<LedgerWorker::Watcher> watcher) : watcher_(std::move(watcher)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        cancel();
        watcher_ = std::move(other.watcher_);
        return *this;
    }
    ~Subscription() { cancel(); }
    void cancel();

private:
    std::shared_ptr<LedgerWorker::Watcher> watcher_;
};

template <class F>
auto LedgerWorker::runInTransaction(F& job, Kind kind) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (kind == Kind::none) return job();
    if constexpr (std::is_void_v<R>) {
        inTransaction(kind, [&] { job(); });
    } else {
        std::optional<R> result;
        inTransaction(kind, [&] { result.emplace(job()); });
        return std::move(*result);
    }
}

template <class F>
auto LedgerWorker::enqueue(F job, Kind kind) -> std::future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<R()>>(
        [this, job = std::move(job), kind]() mutable { return runInTransaction(job, kind); });
    auto future = task->get_future();
    if (isWorkerThread()) (*task)();
    else post([task] { (*task)(); });
    return future;
}

template <class T>
Subscription LedgerWorker::watch(IncrementalQuery<T> query, std::function<void(const LiveValue<T>&)> deliver) {
    auto refresh = [this, update = std::move(query.update), deliver = std::move(deliver)](const WrittenTables& written) {
        LiveValue<T> value = std::exception_ptr();
        try {
            inTransaction(Kind::read, [&] { value = update(written); });
        } catch (...) {
            value = std::current_exception();
        }
        deliver(value);
    };
    return Subscription(addWatcher(std::move(query.tables), std::move(refresh)));
}

template <class T>
Subscription LedgerWorker::watch(LiveQuery<T> query, std::function<void(const LiveValue<T>&)> deliver) {
    return watch(IncrementalQuery<T>::readInFull(std::move(query)), std::move(deliver));
}

}  // namespace lumarest
