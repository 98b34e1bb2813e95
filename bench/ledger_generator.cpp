/*
 * Builds a reproducible ledger and keeps one generated copy on disk for benchmarks to clone. The
 * first request for the cached file fills a new database through a container's repositories,
 * closes the container and remembers the path; later requests in the process reuse it. Random
 * choices come from one seeded generator and ids from one running counter, so adding or moving a
 * draw changes the rows after it. Accounts and cards come first because recurring charges and
 * transactions refer to them by name.
 */
#include "ledger_generator.h"

#include <array>
#include <cstdlib>
#include <random>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/startup/category_seeder.h"
#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"

namespace lumarest::bench {
namespace {

// Drawn with equal chance, so editing the list changes how many rows the search benchmarks match:
// "xi" is found only in "Taxi", one description of fifteen.
constexpr std::array kDescriptions = {"Supermercado", "Café con amigos", "Farmacia", "Gasolina", "Cine",
                                      "Almuerzo",     "Librería",        "Taxi",     "Panadería", "Mercado orgánico",
                                      "Suscripción",  "Regalo",          "Ferretería", "Médico", "Ropa de niños"};
constexpr std::array kCategories = {"food", "transport", "entertainment", "health", "shopping", "utilities",
                                    "education", "other"};

Instant instantOf(const DateOnly& d, int secondOfDay) {
    const auto days = std::chrono::sys_days(std::chrono::year(d.year()) / d.month() / d.day());
    return Instant(days) + std::chrono::seconds(secondOfDay);
}

}  // namespace

GeneratedLedger generateLedger(AppContainer& c, const LedgerShape& shape) {
    GeneratedLedger out;
    std::mt19937 rng(shape.seed);
    // Gives 0 to n - 1, so n must be at least 1: the draws below need at least one account and one
    // card.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const DateOnly first = shape.lastDay.addMonths(-12 * shape.years);
    const int span = shape.lastDay.difference(first);
    int serial = 0;
    auto newId = [&] { return "gen-" + std::to_string(++serial); };
    const Instant epoch = instantOf(first, 0);

    c.ledgerWorkerProvider().run([&] {
        CategorySeeder(c.categoryRepositoryProvider(), newId, c.clockProvider()).ensureSeeded();
        for (int i = 0; i < shape.accounts; ++i) {
            out.accountNames.push_back("Cuenta " + std::to_string(i + 1));
            c.accountRepositoryProvider().add(Account{newId(), out.accountNames.back(), Money(500000000), "#3b82f6",
                                                      i == shape.accounts - 1 ? OwnerType::third : OwnerType::own,
                                                      epoch});
        }
        for (int i = 0; i < shape.cards; ++i) {
            out.cardNames.push_back("Tarjeta " + std::to_string(i + 1));
            // Both remainders keep the two numbers within 1 to 28, which exist as days in every
            // month: the first card gets 1 and 11, the tenth 28 and 18.
            c.cardRepositoryProvider().add(Card{newId(), out.cardNames.back(), Money(500000), "#ef4444", Money(0),
                                                Money(0), 1 + (i * 3) % 28, 1 + (i * 7 + 10) % 28, epoch,
                                                std::nullopt});
        }
        for (int i = 0; i < shape.recurringCharges; ++i) {
            const bool plan = i % 2 == 0;
            // The start three months back agrees with the instalments set below: 12 in total less
            // 9 remaining leaves 3 already posted.
            RecurringCharge charge{newId(), plan ? RecurringType::installment : RecurringType::fixed,
                                   kDescriptions[i % kDescriptions.size()], true, kCategories[i % kCategories.size()],
                                   Money(2500 + i * 100), shape.lastDay.addMonths(-3), epoch};
            if (plan) {
                charge.card = out.cardNames[i % out.cardNames.size()];
                charge.totalAmount = charge.monthlyAmount * 12;
                charge.totalInstallments = 12;
                charge.remainingInstallments = 9;
            } else {
                charge.account = out.accountNames[i % out.accountNames.size()];
            }
            c.recurringChargeRepositoryProvider().add(charge);
        }
        auto& transactions = c.transactionRepositoryProvider();
        for (int i = 0; i < shape.transactions; ++i) {
            // The + 1 lets the draw reach lastDay itself; without it the newest day would stay
            // empty.
            const DateOnly date = DateOnly::fromInstantUtc(epoch + std::chrono::days(pick(span + 1)));
            // Braced initialisers run left to right, which fixes the order of these draws. Times
            // fall from 08:00:00 to 17:59:59 UTC, so the instant stays on the transaction's own
            // date.
            Transaction t{newId(), TxType::expense, Money(100 + pick(50000)), kDescriptions[pick(kDescriptions.size())],
                          kCategories[pick(kCategories.size())], date, instantOf(date, 8 * 3600 + pick(36000))};
            // Out of 100 draws, about 55 are expenses, 15 incomes, 20 card charges, 5 card
            // payments and 5 transfers. These are shares of draws, not of rows, since a transfer
            // writes two.
            const int kind = pick(100);
            if (kind < 55) {
                t.account = out.accountNames[pick(shape.accounts)];
            } else if (kind < 70) {
                t.type = TxType::income;
                t.category = "salary";
                t.account = out.accountNames[pick(shape.accounts)];
            } else if (kind < 90) {
                t.type = TxType::creditCharge;
                t.card = out.cardNames[pick(shape.cards)];
            } else if (kind < 95) {
                t.type = TxType::creditPayment;
                t.account = out.accountNames[pick(shape.accounts)];
                t.card = out.cardNames[pick(shape.cards)];
            } else if (i + 1 < shape.transactions) {
                // A transfer: an expense on the source and an income on the destination.
                const std::string transferId = newId();
                const int from = pick(shape.accounts);
                t.account = out.accountNames[from];
                t.category = "transfer";
                t.transferId = transferId;
                // Copied once the shared fields are set, so both legs carry the same amount, date,
                // description and transferId. The destination is the next account, wrapping from
                // the last to the first; two accounts are needed for the legs to differ.
                Transaction in = t;
                in.id = newId();
                in.type = TxType::income;
                in.account = out.accountNames[(from + 1) % shape.accounts];
                transactions.add(in);
                out.transferIds.push_back(transferId);
                // The second leg uses up one of the requested transactions, which keeps the row
                // count exact.
                ++i;
            } else {
                // Only one row is left, too few for a pair, so it stays a plain expense.
                t.account = out.accountNames[0];
            }
            transactions.add(t);
        }
    });
    return out;
}

LedgerShape benchLedgerShape() {
    LedgerShape shape;
    // An unset or empty variable keeps the default count. std::stoi throws when the text does not
    // start with a number or exceeds an int.
    if (const char* size = std::getenv("LUMAREST_BENCH_TRANSACTIONS"); size && *size) {
        shape.transactions = std::stoi(size);
    }
    return shape;
}

const std::filesystem::path& cachedLedgerFile() {
    static const std::filesystem::path file = [] {
        const LedgerShape shape = benchLedgerShape();
        const auto dir = std::filesystem::temp_directory_path() /
                         ("lumarest-bench-" + std::to_string(shape.transactions) + "-" + std::to_string(shape.seed));
        // Leftovers of an earlier run with the same count and seed must go first: the generator
        // expects an empty database and its ids start again at gen-1.
        std::filesystem::remove_all(dir);
        {
            // Closing the last connection folds the WAL into the file, so one file copy is the whole ledger.
            AppContainer container({.dataDirectory = dir});
            generateLedger(container, shape);
        }
        return dir / std::string(kDatabaseFileName);
    }();
    return file;
}

// Call this before a container opens dataDirectory, because a database file already there is
// replaced.
void copyLedger(const std::filesystem::path& file, const std::filesystem::path& dataDirectory) {
    std::filesystem::create_directories(dataDirectory);
    std::filesystem::copy_file(file, dataDirectory / std::string(kDatabaseFileName),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace lumarest::bench
