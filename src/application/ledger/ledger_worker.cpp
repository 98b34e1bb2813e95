/*
 * Runs queued tasks one at a time on a single thread and tells watchers what the commits wrote. A
 * commit merges its rows into the watchers of those tables and queues one refresh task, which
 * later takes the gathered rows and delivers them. mutex_ guards the queue, the watcher list and
 * the gathered rows; each watcher's own mutex guards its active flag and is held during delivery,
 * so that cancelling can wait for it.
 */
#include "application/ledger/ledger_worker.h"

#include <utility>

#include "data/database/app_database.h"

namespace lumarest {

LedgerWorker::LedgerWorker(AppDatabase& db) : db_(db) {
    // Set before the thread starts, so no job can commit unheard.
    db_.setCommitListener([this](const AppDatabase::WrittenTables& written) { onCommit(written); });
    thread_ = std::thread([this] { loop(); });
}

LedgerWorker::~LedgerWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Waits for the queue to drain. The listener captures `this`, so it is removed only
    // afterwards, when no job can still commit.
    thread_.join();
    db_.setCommitListener(nullptr);
}

void LedgerWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// There is no future to carry an exception, so a throwing step simply ends the series.
void LedgerWorker::submitInSteps(std::function<bool()> step) {
    post([this, step = std::move(step)]() mutable {
        try {
            if (!runInTransaction(step, Kind::write)) return;
        } catch (...) {
            return;
        }
        {
            // Without this check a step that keeps returning true would refill the queue for ever,
            // and the destructor's join would not return.
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        submitInSteps(std::move(step));
    });
}

void LedgerWorker::loop() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and every queued job has run
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked, so a task can post others. An exception leaving it would end the process,
        // which is why listeners must not throw.
        task();
    }
}

void LedgerWorker::inTransaction(Kind kind, const std::function<void()>& body) {
    TransactionScope tx(db_, kind == Kind::write ? TransactionMode::write : TransactionMode::read);
    // If this throws, commit is skipped and the scope ends the transaction uncommitted.
    body();
    tx.commit();
}

void LedgerWorker::onCommit(const WrittenTables& written) {
    bool any = false;
    {
        std::lock_guard lock(mutex_);
        for (auto& watcher : watchers_) {
            for (const std::string& table : watcher->tables) {
                const auto rows = written.find(table);
                if (rows == written.end()) continue;
                // Rows add up until the next refresh: three commits to one table before it give
                // one delivery with the rows of all three.
                watcher->written[table].merge(rows->second);
                watcher->dirty = any = true;
            }
        }
    }
    if (any) scheduleRefresh();
}

void LedgerWorker::markUnknown(Watcher& watcher) {
    for (const std::string& table : watcher.tables) watcher.written[table].markUnknown();
}

void LedgerWorker::markAllDirty() {
    std::lock_guard lock(mutex_);
    for (auto& watcher : watchers_) {
        watcher->dirty = true;
        markUnknown(*watcher);
    }
}

void LedgerWorker::scheduleRefresh() {
    {
        std::lock_guard lock(mutex_);
        // A refresh already waiting will pick up these changes too. The lock is released before
        // post, which takes the same non-recursive mutex.
        if (refreshQueued_) return;
        refreshQueued_ = true;
    }
    post([this] { refreshDirty(); });
}

void LedgerWorker::refreshDirty() {
    std::vector<std::pair<std::shared_ptr<Watcher>, WrittenTables>> due;
    {
        std::lock_guard lock(mutex_);
        // Cleared before the rows are taken, so a commit made during a delivery below queues
        // another refresh.
        refreshQueued_ = false;
        std::erase_if(watchers_, [](const auto& w) {
            std::lock_guard wl(w->mutex);
            return !w->active;
        });
        for (auto& watcher : watchers_) {
            if (!watcher->dirty) continue;
            watcher->dirty = false;
            // Leaves an empty set to gather later writes, while the shared pointer keeps the
            // watcher alive through its delivery.
            due.emplace_back(watcher, std::exchange(watcher->written, {}));
        }
    }
    // mutex_ is free here, so a listener may submit jobs or add watchers. `active` is tested under
    // the watcher's mutex because a cancel may have come since the list was made.
    for (auto& [watcher, written] : due) {
        std::lock_guard lock(watcher->mutex);
        if (watcher->active) watcher->refresh(written);
    }
    try {
        lastDataVersion_ = db_.dataVersion();  // what the lists now reflect
    } catch (...) {
    }
}

Subscription LedgerWorker::watchRows(std::string table, std::function<void(const WrittenRows&)> onWrite) {
    return Subscription(addWatcher({table}, [table, onWrite = std::move(onWrite)](const WrittenTables& written) {
        onWrite(writtenTo(written, table));
    }));
}

std::shared_ptr<LedgerWorker::Watcher> LedgerWorker::addWatcher(std::vector<std::string> tables,
                                                                std::function<void(const WrittenTables&)> refresh) {
    auto watcher = std::make_shared<Watcher>();
    watcher->tables = std::move(tables);
    watcher->refresh = std::move(refresh);
    watcher->dirty = true;  // the first delivery, which reads everything
    markUnknown(*watcher);
    {
        std::lock_guard lock(mutex_);
        watchers_.push_back(watcher);
    }
    // The first delivery is a queued task on the worker, so another thread may see it happen
    // before it holds its Subscription.
    scheduleRefresh();
    return watcher;
}

void LedgerWorker::checkExternalChanges() {
    // Posted because both the connection and lastDataVersion_ belong to the worker thread.
    post([this] {
        std::int64_t version = 0;
        try {
            version = db_.dataVersion();
        } catch (...) {
            return;  // the next read reports the database's error to its listener
        }
        const bool changed = version != lastDataVersion_;
        lastDataVersion_ = version;
        if (!changed) return;
        // Which rows another process wrote is not known here, so every watcher is told to treat
        // its tables as unknown.
        markAllDirty();
        scheduleRefresh();
    });
}

void Subscription::cancel() {
    if (!watcher_) return;
    {
        // Waits for a delivery running on another thread; the mutex is recursive, so a listener
        // can cancel itself. The watcher stays listed until the next refresh removes it.
        std::lock_guard lock(watcher_->mutex);
        watcher_->active = false;
    }
    watcher_.reset();
}

}  // namespace lumarest
