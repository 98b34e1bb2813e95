#pragma once

// A ledger on a real file for the report and start-of-month tests: short ways
// to store transactions, cards and charges.

#include <string>
#include <vector>

#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"

namespace lumarest::testing {

inline Transaction tx(const std::string& id, TxType type, std::int64_t cents, const DateOnly& date,
                      const std::string& category = "food", const std::string& description = "Compra") {
    Transaction t;
    t.id = id;
    t.type = type;
    t.amount = Money(cents);
    t.description = description;
    t.category = category;
    t.date = date;
    t.createdAt = noonOf(date);
    return t;
}

class ReportTest : public LedgerTest {
protected:
    void store(const std::vector<Transaction>& transactions) {
        job([&] {
            for (const auto& t : transactions) container->transactionRepositoryProvider().add(t);
        });
    }
    void store(const Card& card) {
        job([&] { container->cardRepositoryProvider().add(card); });
    }
    void store(const Account& account) {
        job([&] { container->accountRepositoryProvider().add(account); });
    }
    void store(const RecurringCharge& charge) {
        job([&] { container->recurringChargeRepositoryProvider().add(charge); });
    }
    std::vector<Transaction> allTransactions() {
        return job([&] { return container->transactionRepositoryProvider().getAll(); });
    }
};

}  // namespace lumarest::testing
