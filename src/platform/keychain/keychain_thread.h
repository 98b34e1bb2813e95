#pragma once

#include <functional>
#include <thread>

class QObject;
class QThread;

namespace lumarest {

// The one thread of this process on which QtKeychain runs; why one, and how it
// gets its event loop, is explained in keychain_thread.cpp.
class KeychainThread {
public:
    // The process's keychain thread, started on first use.
    static KeychainThread& instance();

    // Queues `task` to run on the keychain thread after those queued before it.
    // A task posted once the thread has stopped never runs.
    void post(std::function<void()> task);

private:
    KeychainThread();
    ~KeychainThread();
    void startBesideApplication();
    void startWithOwnApplication();
    void stopBesideApplication();

    QObject* context_ = nullptr;  // lives in the keychain thread; posted tasks run in its thread
    QThread* besideApplication_ = nullptr;
    std::thread withOwnApplication_;
};

}  // namespace lumarest
