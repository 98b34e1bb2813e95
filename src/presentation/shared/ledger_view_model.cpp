/*
 * Binds a view model to its screen context once, and keeps its load state.
 */
#include "presentation/shared/ledger_view_model.h"

#include "application/providers/app_container.h"

namespace lumarest {

void LedgerViewModel::setContext(ScreenContext* context) {
    // A null context does not use up the single binding.
    if (context_ || !context) return;
    context_ = context;
    // Needs context_, through which worker() finds the ledger, and must precede start() and the
    // signal, after which operations may use calls_.
    calls_ = std::make_unique<LedgerCalls>(worker(), this);
    emit contextChanged();
    start();
}

LedgerWorker& LedgerViewModel::worker() const { return container().ledgerWorkerProvider(); }

void LedgerViewModel::finishLoading(const QString& error) {
    setLoadState(error.isEmpty() ? State::Ready : State::Failed, error);
}

void LedgerViewModel::setLoadState(State state, const QString& error) {
    // Repeated deliveries of the main list end here without a signal.
    if (state_ == state && error_ == error) return;
    state_ = state;
    error_ = error;
    emit loadStateChanged();
}

QString LedgerViewModel::describeException(const std::exception_ptr& error) {
    try {
        // Makes the stored exception current again, as describeCurrentException needs.
        std::rethrow_exception(error);
    } catch (...) {
        return describeCurrentException();
    }
}

}  // namespace lumarest
