/*
 * Binds the domain's repository interfaces to one AppDatabase, so callers work with entities and
 * never with rows. Each class holds only a reference to the database: none owns it, and it must
 * outlive them all. They keep no rows or cache in members, so several repositories can share one
 * database. Reads hand back either a value taken at the call or a LiveQuery to follow, and a
 * search for one entity returns an empty optional when there is none.
 */
#pragma once

// The repositories over the SQLite file. Each converts rows with the mappers
// and runs on the ledger worker's connection.

#include "domain/repositories/repositories.h"

namespace lumarest {

// A forward declaration is enough because this header only binds and stores references. Code that
// calls into the database has to include its full definition.
class AppDatabase;

class SqliteTransactionRepository final : public TransactionRepository {
public:
    explicit SqliteTransactionRepository(AppDatabase& db) : db_(db) {}
    std::vector<Transaction> getAll() override;
    LiveQuery<std::vector<Transaction>> watchAll() override;
    std::optional<Transaction> findById(const std::string& id) override;
    // Returns a list because several transactions can carry one transfer id; no match is an empty
    // list.
    std::vector<Transaction> findByTransferId(const std::string& transferId) override;
    std::vector<Transaction> newestOfAccount(const std::string& account, std::size_t limit) override;
    // The query's date limits are joined into one range by dateRangeOf when all rows are regular.
    // For example, from 2024-03-15 with toMonth 2024-04 gives "2024-03-15" to "2024-04-99", a last
    // day that takes in the whole month under text comparison.
    std::vector<Transaction> find(const TransactionQuery& query) override;
    // Carries only date, type, amount and category, so use find when the description or id is
    // needed.
    std::vector<TransactionFigures> findFigures(const TransactionQuery& query) override;
    void add(const Transaction& transaction) override;
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteAccountRepository final : public AccountRepository {
public:
    explicit SqliteAccountRepository(AppDatabase& db) : db_(db) {}
    std::vector<Account> getAll() override;
    LiveQuery<std::vector<Account>> watchAll() override;
    std::optional<Account> findByIdOrName(const std::string& text) override;
    void add(const Account& account) override;
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteCardRepository final : public CardRepository {
public:
    explicit SqliteCardRepository(AppDatabase& db) : db_(db) {}
    std::vector<Card> getAll() override;
    LiveQuery<std::vector<Card>> watchAll() override;
    std::optional<Card> findByIdOrName(const std::string& text) override;
    std::vector<Readable<Card>> getEachReadable() override;
    void add(const Card& card) override;
    // A changed card takes the same path as a new one, so add must accept an id that is already
    // stored and replace its card. Turning add into a plain insert would break editing.
    void update(const Card& card) override { add(card); }
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteCategoryRepository final : public CategoryRepository {
public:
    explicit SqliteCategoryRepository(AppDatabase& db) : db_(db) {}
    std::vector<Category> getAll() override;
    LiveQuery<std::vector<Category>> watchAll() override;
    void add(const Category& category) override;
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteDebtRepository final : public DebtRepository {
public:
    explicit SqliteDebtRepository(AppDatabase& db) : db_(db) {}
    std::vector<Debt> getAll() override;
    LiveQuery<std::vector<Debt>> watchAll() override;
    std::optional<Debt> findById(const std::string& id) override;
    void add(const Debt& debt) override;

private:
    AppDatabase& db_;
};

class SqliteRecurringChargeRepository final : public RecurringChargeRepository {
public:
    explicit SqliteRecurringChargeRepository(AppDatabase& db) : db_(db) {}
    std::vector<RecurringCharge> getAll() override;
    std::vector<Readable<RecurringCharge>> getEachReadable() override;
    LiveQuery<std::vector<RecurringCharge>> watchAll() override;
    std::optional<RecurringCharge> findById(const std::string& id) override;
    void add(const RecurringCharge& charge) override;
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteInstallmentHistoryRepository final : public InstallmentHistoryRepository {
public:
    explicit SqliteInstallmentHistoryRepository(AppDatabase& db) : db_(db) {}
    LiveQuery<std::vector<InstallmentHistory>> watchAll() override;
    std::optional<InstallmentHistory> findById(const std::string& id) override;
    void add(const InstallmentHistory& entry) override;
    void remove(const std::string& id) override;

private:
    AppDatabase& db_;
};

class SqliteConfigRepository final : public ConfigRepository {
public:
    explicit SqliteConfigRepository(AppDatabase& db) : db_(db) {}
    // The optional keeps a missing value apart from an empty string, which is a value of its own.
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;

private:
    AppDatabase& db_;
};

class SqliteMonthFlagsRepository final : public MonthFlagsRepository {
public:
    // Public and static, so other code can name this key without an instance or a second copy of
    // the text.
    static constexpr const char* kMonthlyInitKey = "monthly_init";
    explicit SqliteMonthFlagsRepository(AppDatabase& db) : db_(db) {}
    std::optional<std::string> read() override;
    void write(const std::string& value) override;

private:
    AppDatabase& db_;
};

}  // namespace lumarest
