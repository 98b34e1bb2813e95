#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/value_objects/date_only.h"

namespace lumarest {
class AppContainer;
}

namespace lumarest::bench {

// The shape of a generated ledger. The same shape always gives the same ledger.
struct LedgerShape {
    int transactions = 100000;
    int years = 10;
    int accounts = 5;
    int cards = 10;
    int recurringCharges = 10;
    DateOnly lastDay{2026, 12, 15};
    unsigned seed = 42;
};

// What the generator made, for benchmarks that need names and ids.
struct GeneratedLedger {
    std::vector<std::string> accountNames;
    std::vector<std::string> cardNames;
    std::vector<std::string> transferIds;
};

// Fills the container's (empty) database through the real repositories, in one
// ledger job: seeded categories, accounts, cards, recurring charges, and the
// transactions spread over `years` up to `lastDay` (expenses, incomes, card
// charges and payments, and transfers as linked pairs).
GeneratedLedger generateLedger(AppContainer& container, const LedgerShape& shape = {});

// The default shape, with as many transactions as LUMAREST_BENCH_TRANSACTIONS
// says when it is set (e.g. 1000000 for the million-row figures).
LedgerShape benchLedgerShape();

// A ledger file of benchLedgerShape() made once per process under the temp
// directory; copy it with copyLedger() to get a fresh data directory per benchmark.
const std::filesystem::path& cachedLedgerFile();
void copyLedger(const std::filesystem::path& file, const std::filesystem::path& dataDirectory);

}  // namespace lumarest::bench
