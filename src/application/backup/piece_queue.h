#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace lumarest {

// Pieces of text handed from one thread to another, at most `most` waiting:
// the producer waits for room, so memory stays bounded while both threads work.
class PieceQueue {
public:
    explicit PieceQueue(std::size_t most) : most_(most) {}

    // Waits for room; false once the consumer abandoned the queue.
    bool push(std::string piece) {
        std::unique_lock lock(mutex_);
        roomFreed_.wait(lock, [&] { return queue_.size() < most_ || abandoned_; });
        if (abandoned_) return false;
        queue_.push_back(std::move(piece));
        pieceAdded_.notify_one();
        return true;
    }
    // No more pieces will come.
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        pieceAdded_.notify_one();
    }
    // The next piece, waiting for it; nothing once closed and empty.
    std::optional<std::string> pop() {
        std::unique_lock lock(mutex_);
        pieceAdded_.wait(lock, [&] { return !queue_.empty() || closed_; });
        if (queue_.empty()) return std::nullopt;
        std::string piece = std::move(queue_.front());
        queue_.pop_front();
        roomFreed_.notify_one();
        return piece;
    }
    // The consumer stops: pending and later pushes return false.
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        roomFreed_.notify_all();
    }

private:
    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable roomFreed_, pieceAdded_;
    std::deque<std::string> queue_;
    bool closed_ = false, abandoned_ = false;
};

}  // namespace lumarest
