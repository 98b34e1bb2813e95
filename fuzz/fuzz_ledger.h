#pragma once

// A small ledger in a temporary directory, made once per fuzzing process, for
// the targets that run the assistant's tools.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"

namespace lumarest::fuzzing {

// A fresh directory, removed when the process ends.
struct FuzzLedgerDirectory {
    std::filesystem::path path;
    FuzzLedgerDirectory() {
        std::string made = (std::filesystem::temp_directory_path() / "lumarest-fuzz-XXXXXX").string();
        if (!mkdtemp(made.data())) std::abort();
        path = made;
    }
    ~FuzzLedgerDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline AppContainer& fuzzLedger() {
    // Made before the container, so destroyed after it has closed the file.
    static const FuzzLedgerDirectory directory;
    static const std::unique_ptr<AppContainer> container = [] {
        auto made = std::make_unique<AppContainer>(AppContainer::Options{.dataDirectory = directory.path});
        made->ledgerWorkerProvider().run([&] {
            auto& transactions = made->transactionRepositoryProvider();
            const TxType types[] = {TxType::expense, TxType::income, TxType::creditCharge, TxType::creditPayment};
            for (int i = 0; i < 40; ++i) {
                Transaction t;
                t.id = "t" + std::to_string(i);
                t.type = types[i % 4];
                t.amount = Money(100 + i * 37);
                t.description = i % 3 ? "Café" : "Gasolina";
                t.category = i % 2 ? "food" : "transfer";
                t.date = DateOnly(2025, 1 + i % 12, 1 + i % 28);
                transactions.add(t);
            }
            made->configRepositoryProvider().set("monthly_budget", "50000");
        });
        return made;
    }();
    return *container;
}

}  // namespace lumarest::fuzzing
