#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "support/temp_dir.h"

namespace lumarest::testing {

// 2025-03-07T12:34:56.789Z, a Friday.
inline Instant sampleInstant() { return Instant(std::chrono::milliseconds(1741350896789)); }

// A container over a fresh data directory, with a fixed clock and numbered ids.
class LedgerFixture : public ::testing::Test {
protected:
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(sampleInstant());
    int nextId = 0;
    TempDir dir;
    std::unique_ptr<AppContainer> container = makeContainer();

    std::unique_ptr<AppContainer> makeContainer() {
        return std::make_unique<AppContainer>(AppContainer::Options{
            .dataDirectory = dir.path(), .clock = clock, .idGenerator = [this] { return "id-" + std::to_string(++nextId); }});
    }
    // Closes the file and opens it again, as a new start of the program would.
    void restart() {
        container.reset();
        container = makeContainer();
    }
    std::filesystem::path file() const { return container->databaseFile(); }

    // Runs `job` as one ledger job and returns its value.
    template <class F>
    auto job(F f) {
        return container->ledgerWorkerProvider().run(std::move(f));
    }
};

}  // namespace lumarest::testing
