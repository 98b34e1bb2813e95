#pragma once

// The one test ledger: a real SQLite file in a temporary directory, opened
// through the application's container, with one fixed clock and numbered ids,
// and short ways to seed it and read it back. Plain C++, so GoogleTest and Qt
// tests stand on the same ledger.

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "application/ledger/ledger_operation.h"
#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "support/temp_dir.h"

namespace lumarest::testing {

// 2025-03-07T12:34:56.789Z, a Friday; today is 2025-03-07.
inline Instant fixedNow() { return Instant(std::chrono::milliseconds(1741350896789)); }
inline constexpr DateOnly kToday{2025, 3, 7};
// The file keeps time stamps in whole seconds.
inline Instant fixedNowAsStored() { return std::chrono::floor<std::chrono::seconds>(fixedNow()); }
// Noon (UTC) of `day`: a moment whose date is `day` in any time zone a test runs in.
inline Instant noonOf(const DateOnly& day) {
    using namespace std::chrono;
    return Instant(sys_days(year(day.year()) / day.month() / day.day())) + hours(12);
}

class TestLedger {
public:
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(fixedNow(), kToday);
    int idsDrawn = 0;
    IdGenerator newId = [this] { return "id-" + std::to_string(++idsDrawn); };
    TempDir dir;
    std::unique_ptr<AppContainer> container = open();

    std::unique_ptr<AppContainer> open() {
        return std::make_unique<AppContainer>(
            AppContainer::Options{.dataDirectory = dir.path(), .clock = clock, .idGenerator = newId});
    }
    // Closes the file and opens it again: what a new run of the program reads.
    void reopen() {
        container.reset();
        container = open();
    }
    // Moves the clock to noon of `day`, for rules that depend on the date.
    void setToday(const DateOnly& day) { clock->set(noonOf(day), day); }

    AppContainer& c() { return *container; }
    std::filesystem::path file() const { return dir.path() / std::string(kDatabaseFileName); }

    // One ledger job, as the screens and the CLI run each operation.
    template <class Operation>
    auto op(Operation operation) {
        return runLedgerOperation(c().ledgerWorkerProvider(), std::move(operation));
    }
    template <class Job>
    auto job(Job j) {
        return c().ledgerWorkerProvider().run(std::move(j));
    }

    Account seedAccount(const std::string& name, std::int64_t cents, const std::string& id = {}) {
        Account account{id.empty() ? "acc-" + name : id, name, Money(cents), "#3b82f6", OwnerType::own, fixedNow()};
        job([&] { c().accountRepositoryProvider().add(account); });
        return account;
    }
    Card seedCard(const std::string& name, std::int64_t spentCents = 0, std::int64_t nextPaymentCents = 0) {
        Card card{"card-" + name, name, Money(500000), "#ef4444", Money(spentCents), Money(nextPaymentCents),
                  15, 5, fixedNow(), std::nullopt};
        job([&] { c().cardRepositoryProvider().add(card); });
        return card;
    }

    void clearTransactions() {
        job([&] {
            auto& repository = c().transactionRepositoryProvider();
            for (const auto& t : repository.getAll()) repository.remove(t.id);
        });
    }

    Account account(const std::string& ref) { return required(job([&] { return c().accountRepositoryProvider().findByIdOrName(ref); }), ref); }
    Card card(const std::string& ref) { return required(job([&] { return c().cardRepositoryProvider().findByIdOrName(ref); }), ref); }
    std::int64_t balance(const std::string& ref) { return account(ref).balance.cents(); }
    std::vector<Transaction> transactions() { return job([&] { return c().transactionRepositoryProvider().getAll(); }); }
    std::optional<Transaction> transaction(const std::string& id) {
        return job([&] { return c().transactionRepositoryProvider().findById(id); });
    }
    std::optional<RecurringCharge> charge(const std::string& id) {
        return job([&] { return c().recurringChargeRepositoryProvider().findById(id); });
    }
    std::optional<InstallmentHistory> archived(const std::string& id) {
        return job([&] { return c().installmentHistoryRepositoryProvider().findById(id); });
    }
    std::optional<Debt> debt(const std::string& id) {
        return job([&] { return c().debtRepositoryProvider().findById(id); });
    }

    // Every stored row of the ledger as text: equal before and after an
    // operation exactly when it changed nothing.
    std::string ledgerState() {
        return job([&] {
            std::ostringstream out;
            const auto dump = [&](const auto& rows) {
                for (const auto& row : rows) out << row.toString() << "\n";
            };
            dump(c().transactionRepositoryProvider().getAll());
            dump(c().accountRepositoryProvider().getAll());
            dump(c().cardRepositoryProvider().getAll());
            dump(c().debtRepositoryProvider().getAll());
            dump(c().categoryRepositoryProvider().getAll());
            dump(c().recurringChargeRepositoryProvider().getAll());
            dump(c().installmentHistoryRepositoryProvider().watchAll().load());
            return out.str();
        });
    }

private:
    template <class T>
    static T required(std::optional<T> value, const std::string& ref) {
        if (!value) throw std::runtime_error("not stored: " + ref);
        return *value;
    }
};

}  // namespace lumarest::testing
