#include "presentation/shared/ledger_view_model.h"

#include "application/providers/app_container.h"

namespace lumarest {

void LedgerViewModel::setContext(ScreenContext* context) {
    if (context_ || !context) return;
    context_ = context;
    calls_ = std::make_unique<LedgerCalls>(worker(), this);
    emit contextChanged();
    start();
}

LedgerWorker& LedgerViewModel::worker() const { return container().ledgerWorkerProvider(); }

void LedgerViewModel::finishLoading(const QString& error) {
    if (!loading_ && loadError_ == error) return;
    loading_ = false;
    loadError_ = error;
    emit loadStateChanged();
}

QString LedgerViewModel::describeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return describeCurrentException();
    }
}

}  // namespace lumarest
