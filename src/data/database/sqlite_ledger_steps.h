#pragma once

#include "domain/repositories/repositories.h"

namespace lumarest {

class AppDatabase;

// Ledger steps over the worker's connection: a transaction of its own at the
// top level, a savepoint inside one. Call only from inside a ledger job.
class SqliteLedgerSteps final : public LedgerSteps {
public:
    explicit SqliteLedgerSteps(AppDatabase& db) : db_(db) {}
    void atomically(const std::function<void()>& step) override;

private:
    AppDatabase& db_;
};

}  // namespace lumarest
