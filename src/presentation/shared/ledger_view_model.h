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
#include "presentation/shared/ledger_calls.h"
#include "presentation/shared/live_binding.h"
#include "presentation/shared/screen_context.h"

namespace lumarest {

class AppContainer;

// What the screens' view models share: the screen context they are made from
// (set once from QML), the ledger operations they run, the load state of their
// main content (which LoadStateView.qml shows), and the transient notices they raise.
// A view model names this base, and every type in its properties, with the
// namespace (`public lumarest::LedgerViewModel`): Qt 6.4's qmltyperegistrar
// matches types by their full name, and QML tools see nothing it cannot match.
class LedgerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the screens' view models")
    Q_PROPERTY(lumarest::ScreenContext* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(State state READ state NOTIFY loadStateChanged)
    // The screen's text for the error reading its content raised (its prefix,
    // "Error: " unless the screen says otherwise, and the error); empty unless Failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadStateChanged)

public:
    enum class State { Loading, Failed, Ready };
    Q_ENUM(State)
    // Whether a watched list decides the load state (the screen's main list) or only feeds the screen.
    enum class ListKind { Main, Secondary };

    ScreenContext* context() const { return context_; }
    // Binds the view model to `context` and starts its live lists; later calls are ignored.
    void setContext(ScreenContext* context);
    State state() const { return state_; }
    QString errorText() const { return state_ == State::Failed ? errorPrefix_ + error_ : QString(); }

signals:
    void contextChanged();
    void loadStateChanged();
    // A transient notice for the screen: a fixed text or a failure's message.
    void notice(const QString& text);

protected:
    explicit LedgerViewModel(QObject* parent, QString errorPrefix = QStringLiteral("Error: "))
        : QObject(parent), errorPrefix_(std::move(errorPrefix)) {}
    // Starts the live lists; `context()` is set.
    virtual void start() = 0;
    // Ends the loading state: Failed with `error`, or Ready when it is empty.
    void finishLoading(const QString& error);
    // Sets the load state of a screen whose content comes from several sources.
    void setLoadState(State state, const QString& error = {});
    static QString describeException(const std::exception_ptr& error);

    AppContainer& container() const { return context_->container(); }
    ScreenSession& session() const { return context_->session(); }
    LedgerWorker& worker() const;
    LedgerCalls& calls() { return *calls_; }

    // Keeps `query` flowing into `onValue`. The deliveries of the Main list end
    // the loading state and set or clear the load error; a Secondary list's
    // failed read keeps what it had.
    template <class T>
    void watch(LiveBinding<T>& binding, LiveQuery<T> query, std::function<void(const T&)> onValue, ListKind kind) {
        const bool isMain = kind == ListKind::Main;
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
    const QString errorPrefix_;
    ScreenContext* context_ = nullptr;
    State state_ = State::Loading;
    QString error_;
    std::unique_ptr<LedgerCalls> calls_;
};

}  // namespace lumarest
