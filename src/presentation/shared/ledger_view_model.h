#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "application/ledger/ledger_operation.h"
#include "application/ledger/ledger_worker.h"
#include "presentation/app/screen_context.h"
#include "presentation/shared/ledger_calls.h"
#include "presentation/shared/live_binding.h"

namespace lumarest {

class AppContainer;

// What the screens' view models share: the screen context they are made from
// (set once from QML), the ledger operations
// they run, the state of their main list, and the transient notices they raise.
class LedgerViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(lumarest::ScreenContext* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadStateChanged)
    // The error reading the main list raised, empty while it reads fine.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadStateChanged)

public:
    ScreenContext* context() const { return context_; }
    // Binds the view model to `context` and starts its live lists; later calls are ignored.
    void setContext(ScreenContext* context);
    bool loading() const { return loading_; }
    QString loadError() const { return loadError_; }

signals:
    void contextChanged();
    void loadStateChanged();
    // A transient notice for the screen: a fixed text or a failure's message.
    void notice(const QString& text);

protected:
    explicit LedgerViewModel(QObject* parent) : QObject(parent) {}
    // Starts the live lists; `context()` is set.
    virtual void start() = 0;
    // Ends the loading state (with `error`, or none); the main list's deliveries call it.
    void finishLoading(const QString& error);

    AppContainer& container() const { return context_->container(); }
    ScreenSession& session() const { return context_->session(); }
    LedgerWorker& worker() const;
    LedgerCalls& calls() { return *calls_; }

    // Keeps `query` flowing into `onValue`. When `isMain`, its deliveries end the
    // loading state and set or clear the load error.
    template <class T>
    void watch(LiveBinding<T>& binding, LiveQuery<T> query, std::function<void(const T&)> onValue, bool isMain) {
        binding.bind(worker(), std::move(query), this, [this, onValue = std::move(onValue), isMain](LiveValue<T> value) {
            if (const auto* list = std::get_if<T>(&value)) {
                onValue(*list);
                if (isMain) finishLoading({});
            } else if (isMain) {
                finishLoading(describeException(std::get<std::exception_ptr>(value)));
            }
        });
    }

    // Runs a use case call (returning a Result) as one ledger operation: a
    // refusal leaves nothing written. `onSuccess(value)` runs on the UI thread;
    // a refusal or an error becomes a notice, unless `onFailure` takes it.
    template <class Operation, class OnSuccess>
    void perform(Operation operation, OnSuccess onSuccess, std::function<void(const QString&)> onFailure = {}) {
        LedgerWorker& ledger = worker();
        calls_->callSequence(
            [&ledger, operation = std::move(operation)]() mutable { return runLedgerOperation(ledger, operation); },
            [this, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](auto outcome) {
                QString message;
                if (const auto* error = std::get_if<QString>(&outcome)) {
                    message = *error;
                } else {
                    const auto& result = std::get<0>(outcome);
                    if (result.isSuccess()) return onSuccess(result.value());
                    message = QString::fromStdString(result.failure().message());
                }
                if (onFailure) onFailure(message);
                else emit notice(message);
            });
    }

private:
    static QString describeException(const std::exception_ptr& error);

    ScreenContext* context_ = nullptr;
    bool loading_ = true;
    QString loadError_;
    std::unique_ptr<LedgerCalls> calls_;
};

}  // namespace lumarest
