/*
 * Turns QtKeychain's asynchronous jobs into blocking calls. Each method gives runJob a factory;
 * runJob posts it to the keychain thread, where the job is made and started, and the calling
 * thread waits on a future for the outcome. The methods then map the job's error to a result or to
 * SecretStoreUnavailable.
 */
#include "platform/keychain/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <future>
#include <memory>

#include "platform/keychain/keychain_thread.h"

namespace lumarest {
namespace {

struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    std::string errorText;
    std::string text;  // what a read found
};

// Starts the job made by `makeJob` on the keychain thread and waits for it.
template <class MakeJob>
JobOutcome runJob(MakeJob makeJob, std::chrono::milliseconds timeout) {
    // Shared by the waiting caller and the job's callback: after a timeout the caller is gone, yet
    // the callback can still set the promise. The pointer also keeps the task copyable, which
    // std::function requires.
    auto outcome = std::make_shared<std::promise<JobOutcome>>();
    auto finished = outcome->get_future();
    KeychainThread::instance().post([makeJob, outcome] {
        QKeychain::Job* job = makeJob();
        // Connected before start, so the finished signal cannot be missed.
        QObject::connect(job, &QKeychain::Job::finished, [outcome](QKeychain::Job* done) {
            JobOutcome result{done->error(), done->errorString().toStdString(), {}};
            if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                result.text = read->textData().toStdString();
            outcome->set_value(std::move(result));
        });
        job->start();  // deletes itself once finished
    });
    // The wait includes time queued behind earlier tasks. Running out of time does not cancel the
    // job, so a write or removal may still take effect after the throw.
    if (finished.wait_for(timeout) != std::future_status::ready)
        throw SecretStoreUnavailable("the secret store gave no answer in time");
    return finished.get();
}

[[noreturn]] void throwUnavailable(const JobOutcome& outcome) { throw SecretStoreUnavailable(outcome.errorText); }

}  // namespace

KeychainSecretStore::KeychainSecretStore(std::string service, std::chrono::milliseconds timeout)
    : service_(std::move(service)), timeout_(timeout) {}

std::optional<std::string> KeychainSecretStore::get(const std::string& key) {
    // Service and key are captured by value because the task may run after this call has timed
    // out.
    const auto outcome = runJob(
        [service = QString::fromStdString(service_), key = QString::fromStdString(key)] {
            auto* job = new QKeychain::ReadPasswordJob(service);
            job->setKey(key);
            return job;
        },
        timeout_);
    if (outcome.error == QKeychain::EntryNotFound) return std::nullopt;
    if (outcome.error != QKeychain::NoError) throwUnavailable(outcome);
    return outcome.text;
}

void KeychainSecretStore::set(const std::string& key, const std::string& value) {
    const auto outcome = runJob(
        [service = QString::fromStdString(service_), key = QString::fromStdString(key),
         value = QString::fromStdString(value)] {
            auto* job = new QKeychain::WritePasswordJob(service);
            job->setKey(key);
            job->setTextData(value);
            return job;
        },
        timeout_);
    if (outcome.error != QKeychain::NoError) throwUnavailable(outcome);
}

void KeychainSecretStore::remove(const std::string& key) {
    const auto outcome = runJob(
        [service = QString::fromStdString(service_), key = QString::fromStdString(key)] {
            auto* job = new QKeychain::DeletePasswordJob(service);
            job->setKey(key);
            return job;
        },
        timeout_);
    // An absent entry is already the state asked for, so it counts as success.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound) throwUnavailable(outcome);
}

}  // namespace lumarest
