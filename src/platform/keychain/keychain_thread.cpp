#include "platform/keychain/keychain_thread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <future>

// Why a dedicated thread, and not a local QEventLoop in the calling thread:
// - QtKeychain jobs are asynchronous; they finish through the event loop of
//   the thread that started them. The core is synchronous and calls from
//   worker threads, so each call posts its job here and waits for the outcome.
// - QtKeychain starts every job through one process-wide executor object that
//   belongs to the thread which used it first and is not thread-safe. Jobs
//   started from several threads (the ledger worker, a backup worker, the UI)
//   would race on it, and jobs started after that thread ended would never
//   finish. So every job of the process starts from this one thread, which
//   lives as long as the process needs it.
// - Qt's event loops and D-Bus need a QCoreApplication. In the GUI the
//   QApplication exists already: this is then a plain QThread, stopped from
//   QCoreApplication's destructor. In lumarest-cli (and the keychain tests)
//   there is none: the thread makes its own QCoreApplication and runs it, and
//   is stopped when the process exits. Nothing else in those programs uses Qt,
//   so that application owns Qt's main thread without competition.

namespace lumarest {

KeychainThread& KeychainThread::instance() {
    static KeychainThread thread;
    return thread;
}

KeychainThread::KeychainThread() {
    if (QCoreApplication::instance())
        startBesideApplication();
    else
        startWithOwnApplication();
}

KeychainThread::~KeychainThread() {
    if (!withOwnApplication_.joinable()) return;
    post([] { QCoreApplication::quit(); });
    withOwnApplication_.join();
}

void KeychainThread::post(std::function<void()> task) {
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

void KeychainThread::startBesideApplication() {
    besideApplication_ = new QThread;
    besideApplication_->setObjectName(QStringLiteral("keychain"));
    context_ = new QObject;
    context_->moveToThread(besideApplication_);
    besideApplication_->start();
    qAddPostRoutine([] { instance().stopBesideApplication(); });
}

void KeychainThread::stopBesideApplication() {
    besideApplication_->quit();
    besideApplication_->wait();
}

void KeychainThread::startWithOwnApplication() {
    std::promise<QObject*> ready;
    auto context = ready.get_future();
    withOwnApplication_ = std::thread([ready = std::move(ready)]() mutable {
        static int argc = 1;
        static char name[] = "lumarest";
        static char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        QObject context;
        ready.set_value(&context);
        application.exec();
    });
    context_ = context.get();
}

}  // namespace lumarest
