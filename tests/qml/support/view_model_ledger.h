#pragma once

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <string>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "presentation/app/screen_context.h"
#include "presentation/shared/ledger_view_model.h"
#include "support/temp_dir.h"

namespace lumarest::testing {

// A ledger over a fresh data directory as the screens see it: the container
// with a fixed clock (Friday 2025-03-07) and numbered ids, and the screen context.
struct ViewModelLedger {
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Instant(std::chrono::milliseconds(1741350896789)));
    int nextId = 0;
    TempDir dir;
    AppContainer container{AppContainer::Options{
        .dataDirectory = dir.path(), .clock = clock, .idGenerator = [this] { return "id-" + std::to_string(++nextId); }}};
    ScreenContext context{container};

    // Runs `f` as one ledger job and returns its value.
    template <class F>
    auto job(F f) {
        return container.ledgerWorkerProvider().run(std::move(f));
    }
    const IdGenerator& newId() const { return container.idGeneratorProvider(); }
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
