#pragma once

// The repository contracts. Implementations run every operation on the ledger
// worker's connection: call them only from inside a ledger job.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "domain/entities/category.h"
#include "domain/entities/debt.h"
#include "domain/entities/installment_history.h"
#include "domain/entities/recurring_charge.h"
#include "domain/entities/transaction.h"
#include "domain/repositories/live_query.h"
#include "domain/repositories/repository_errors.h"

namespace lumarest {

// One stored row read on its own: the entity, or why it cannot be read, so
// that one damaged row does not hide the others.
template <class T>
struct Readable {
    std::optional<T> entity;
    std::string label;  // names the row to the user: its description or name as stored
    std::string error;  // the StoredDataError's message when `entity` is absent
};

// Runs one step of a ledger job so that it is written whole or not at all. At
// the top level (a job with no transaction of its own) the step commits, durably,
// before atomically returns; inside a transaction it is a savepoint. What the
// step raises rolls the step back and propagates; a database error that
// concerns only the step (a constraint) propagates as RowLevelError.
class LedgerSteps {
public:
    virtual ~LedgerSteps() = default;
    virtual void atomically(const std::function<void()>& step) = 0;
};

// A selection of transactions: every given condition must hold.
struct TransactionQuery {
    std::optional<DateOnly> from;  // date on or after
    std::optional<DateOnly> to;    // date on or before
    // The date's year and month on or after / on or before these (their day plays no part).
    std::optional<DateOnly> fromMonth;
    std::optional<DateOnly> toMonth;
    std::vector<TxType> types;  // empty: every type
    // Tested on the description and the category key; empty: every transaction.
    std::function<bool(std::string_view description, std::string_view category)> textMatches;
    // Found in the description or the category key once both are folded (see
    // foldForSearch); empty: every transaction. Read through a text index.
    std::string textContains;
    enum class Order {
        stored,             // getAll's order
        newestFirst,        // later date first, then later createdAt; ties in getAll's order
        largestAmountFirst  // larger amount first; ties in getAll's order
    };
    Order order = Order::stored;
    std::optional<std::size_t> limit;  // at most this many, the first in that order
};

// What the month reports read of a transaction.
struct TransactionFigures {
    DateOnly date;
    TxType type = TxType::expense;
    Money amount;
    std::string category;

    bool operator==(const TransactionFigures&) const = default;
};

class TransactionRepository {
public:
    virtual ~TransactionRepository() = default;
    // Ordered by date descending, then created_at descending, then insertion order.
    virtual std::vector<Transaction> getAll() = 0;
    virtual LiveQuery<std::vector<Transaction>> watchAll() = 0;
    virtual std::optional<Transaction> findById(const std::string& id) = 0;
    // The legs of a transfer, found through an index rather than a scan.
    virtual std::vector<Transaction> findByTransferId(const std::string& transferId) = 0;
    // The first `limit` transactions of getAll's order whose `account` is exactly `account`.
    virtual std::vector<Transaction> newestOfAccount(const std::string& account, std::size_t limit) = 0;
    // Exactly what filtering, ordering and cutting getAll() would give, read
    // through the date index where the stored dates allow it.
    virtual std::vector<Transaction> find(const TransactionQuery& query) = 0;
    // The figures of find(query)'s transactions, in the same order; for a date
    // range alone, read from an index that holds them.
    virtual std::vector<TransactionFigures> findFigures(const TransactionQuery& query) = 0;
    // Insert, or overwrite every column of the row with the same id, keeping its place.
    virtual void add(const Transaction& transaction) = 0;
    virtual void remove(const std::string& id) = 0;
};

class AccountRepository {
public:
    virtual ~AccountRepository() = default;
    virtual std::vector<Account> getAll() = 0;  // insertion order
    virtual LiveQuery<std::vector<Account>> watchAll() = 0;
    // Matches "id" or "name" exactly; throws AmbiguousReferenceError when several rows match.
    virtual std::optional<Account> findByIdOrName(const std::string& text) = 0;
    virtual void add(const Account& account) = 0;
    virtual void remove(const std::string& id) = 0;
};

class CardRepository {
public:
    virtual ~CardRepository() = default;
    virtual std::vector<Card> getAll() = 0;  // insertion order
    virtual LiveQuery<std::vector<Card>> watchAll() = 0;
    // Matches "id" or "name" exactly; throws AmbiguousReferenceError when several rows match.
    virtual std::optional<Card> findByIdOrName(const std::string& text) = 0;
    // getAll's rows, each read on its own.
    virtual std::vector<Readable<Card>> getEachReadable() = 0;
    virtual void add(const Card& card) = 0;
    virtual void update(const Card& card) = 0;
    virtual void remove(const std::string& id) = 0;
};

class CategoryRepository {
public:
    virtual ~CategoryRepository() = default;
    // Ordered by label, binary collation.
    virtual std::vector<Category> getAll() = 0;
    virtual LiveQuery<std::vector<Category>> watchAll() = 0;
    virtual void add(const Category& category) = 0;
    virtual void remove(const std::string& id) = 0;
};

class DebtRepository {
public:
    virtual ~DebtRepository() = default;
    virtual std::vector<Debt> getAll() = 0;  // insertion order
    virtual LiveQuery<std::vector<Debt>> watchAll() = 0;
    virtual std::optional<Debt> findById(const std::string& id) = 0;
    virtual void add(const Debt& debt) = 0;
};

class RecurringChargeRepository {
public:
    virtual ~RecurringChargeRepository() = default;
    virtual std::vector<RecurringCharge> getAll() = 0;  // insertion order
    // getAll's rows, each read on its own.
    virtual std::vector<Readable<RecurringCharge>> getEachReadable() = 0;
    virtual LiveQuery<std::vector<RecurringCharge>> watchAll() = 0;
    virtual std::optional<RecurringCharge> findById(const std::string& id) = 0;
    virtual void add(const RecurringCharge& charge) = 0;
    virtual void remove(const std::string& id) = 0;
};

class InstallmentHistoryRepository {
public:
    virtual ~InstallmentHistoryRepository() = default;
    virtual LiveQuery<std::vector<InstallmentHistory>> watchAll() = 0;  // insertion order
    virtual std::optional<InstallmentHistory> findById(const std::string& id) = 0;
    // Plain insert: an id already stored raises a constraint error.
    virtual void add(const InstallmentHistory& entry) = 0;
    virtual void remove(const std::string& id) = 0;
};

// Text settings by text key.
class ConfigRepository {
public:
    virtual ~ConfigRepository() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
};

// The "monthly_init" flag: the month key of the last month whose initialisation began.
class MonthFlagsRepository {
public:
    virtual ~MonthFlagsRepository() = default;
    virtual std::optional<std::string> read() = 0;
    virtual void write(const std::string& value) = 0;
};

}  // namespace lumarest
