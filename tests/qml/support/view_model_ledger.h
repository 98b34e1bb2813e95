#pragma once

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <string>

#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/screen_context.h"
#include "support/test_ledger.h"

namespace lumarest::testing {

// The test ledger as the screens see it: with the screen context made from its container.
struct ViewModelLedger : TestLedger {
    ScreenContext context{*container};
};

// Binds `viewModel` to the ledger and waits until its main list has arrived.
template <class ViewModel>
bool bindAndLoad(ViewModel& viewModel, ViewModelLedger& ledger) {
    viewModel.setContext(&ledger.context);
    return QTest::qWaitFor([&] { return viewModel.state() != LedgerViewModel::State::Loading; }, 5000);
}

// Waits for the next notice of `viewModel` and returns it (empty after 5 s without one).
template <class ViewModel>
QString nextNotice(ViewModel& viewModel, const std::function<void()>& action) {
    QSignalSpy spy(&viewModel, &ViewModel::notice);
    action();
    // A refusal found before any ledger work is announced synchronously.
    if (spy.isEmpty() && !spy.wait(5000)) return {};
    return spy.takeFirst().at(0).toString();
}

}  // namespace lumarest::testing
