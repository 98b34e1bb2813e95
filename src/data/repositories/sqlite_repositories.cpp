/*
 * Implements the repositories on top of SQLite by passing rows between the table DAOs and the
 * mappers. Whole tables are streamed through readAll or readEach, single rows go through
 * toOptionalEntity, and entities are written with toRow. A live query pairs a table name with a
 * callback that repeats the list read, so it depends on its repository staying alive. Writes to
 * transactions have an extra step, which lets the search index catch up.
 */
#include "data/repositories/sqlite_repositories.h"

#include "data/database/daos/daos.h"
#include "data/database/transaction_search_index.h"
#include "data/repositories/mappers/mappers.h"
#include "data/repositories/transaction_finder.h"

namespace lumarest {
namespace {

// Insertion order: rowid, which an in-place overwrite keeps.
constexpr std::string_view kInsertionOrder = "rowid";

template <class Row>
auto toEntities(std::vector<Row> rows) {
    // front() stands inside decltype and is not evaluated, so an empty list is fine.
    std::vector<decltype(toEntity(std::move(rows.front())))> out;
    out.reserve(rows.size());
    for (auto& row : rows) out.push_back(toEntity(std::move(row)));
    return out;
}

// A whole table as entities, streamed: no intermediate list of rows.
template <class Dao>
auto readAll(Dao& dao, std::string_view orderBy) {
    using Row = std::decay_t<decltype(dao.selectAll().front())>;
    // The selectAll() above and the declval here only name types; neither runs, and the table is
    // read once, by forEachRow.
    std::vector<decltype(toEntity(std::declval<Row>()))> out;
    // The count only sizes the buffer in advance; the rows actually delivered decide the result.
    out.reserve(static_cast<std::size_t>(dao.count()));
    // A StoredDataError from toEntity is not caught here, so one damaged row fails the whole list.
    // readEach is the variant that survives it.
    dao.forEachRow(orderBy, [&](Row&& row) { out.push_back(toEntity(std::move(row))); });
    return out;
}

// A whole table, each row mapped on its own: a damaged row becomes an entry
// naming it instead of failing the whole read.
template <class Dao, class Label>
auto readEach(Dao& dao, std::string_view orderBy, Label labelOf) {
    using Row = std::decay_t<decltype(dao.selectAll().front())>;
    std::vector<Readable<decltype(toEntity(std::declval<Row>()))>> out;
    dao.forEachRow(orderBy, [&](Row&& row) {
        // Copied before the mapping, because toEntity takes the row's texts away, even when it
        // then throws.
        std::string label = labelOf(row);
        try {
            // Braces evaluate from left to right: toEntity runs before the label is moved, so if
            // it throws, the label is still intact for the catch below.
            out.push_back({toEntity(std::move(row)), std::move(label), {}});
        } catch (const StoredDataError& e) {
            // The entry has no entity, only the label and the reason. Exceptions other than
            // StoredDataError still end the read.
            out.push_back({std::nullopt, std::move(label), e.what()});
        }
    });
    return out;
}

// The return type is spelled out because the two returns have different types, from which auto
// could not be deduced. An empty result means that there is no such row; a damaged row throws
// instead.
template <class Row>
auto toOptionalEntity(std::optional<Row> row) -> std::optional<decltype(toEntity(std::move(*row)))> {
    if (!row) return std::nullopt;
    return toEntity(std::move(*row));
}

// The callback holds a bare pointer, so the repository must outlive the query. Each run calls
// getAll() again and therefore returns the same order and raises the same errors as a direct call.
template <class Repository>
auto liveQuery(Repository* repository, std::string_view table) {
    using List = decltype(repository->getAll());
    return LiveQuery<List>{{std::string(table)}, [repository] { return repository->getAll(); }};
}

}  // namespace

std::vector<Transaction> SqliteTransactionRepository::getAll() {
    return readAll(db_.transactionDao(), TransactionDao::kNewestFirst);
}
LiveQuery<std::vector<Transaction>> SqliteTransactionRepository::watchAll() {
    return liveQuery(this, TransactionsRow::kTable);
}
std::optional<Transaction> SqliteTransactionRepository::findById(const std::string& id) {
    return toOptionalEntity(db_.transactionDao().selectByKey(id));
}
std::vector<Transaction> SqliteTransactionRepository::newestOfAccount(const std::string& account,
                                                                      std::size_t limit) {
    return toEntities(db_.transactionDao().selectNewestOfAccount(account, static_cast<std::int64_t>(limit)));
}
std::vector<Transaction> SqliteTransactionRepository::findByTransferId(const std::string& transferId) {
    return toEntities(db_.transactionDao().selectByTransferId(transferId));
}
// getAll is handed over as a callback and not run here, so the full table is read only if the
// finder asks for it.
std::vector<Transaction> SqliteTransactionRepository::find(const TransactionQuery& query) {
    return findTransactions(db_, query, [this] { return getAll(); });
}
std::vector<TransactionFigures> SqliteTransactionRepository::findFigures(const TransactionQuery& query) {
    return findTransactionFigures(db_, query, [this] { return getAll(); });
}
// The search index's triggers record each write; the rows are folded into it in batches.
void SqliteTransactionRepository::add(const Transaction& t) {
    db_.transactionDao().upsert(toRow(t));
    // Must follow the upsert, so that the write just made is already recorded when the index
    // decides whether a batch is due.
    TransactionSearchIndex(db_).catchUpWhenDue();
}
void SqliteTransactionRepository::remove(const std::string& id) {
    db_.transactionDao().deleteByKey(id);
    // A deletion is a write for the index too, so it gets the same chance to catch up.
    TransactionSearchIndex(db_).catchUpWhenDue();
}

std::vector<Account> SqliteAccountRepository::getAll() {
    return readAll(db_.accountDao(), kInsertionOrder);
}
LiveQuery<std::vector<Account>> SqliteAccountRepository::watchAll() { return liveQuery(this, AccountsRow::kTable); }
std::optional<Account> SqliteAccountRepository::findByIdOrName(const std::string& text) {
    return toOptionalEntity(db_.accountDao().selectByIdOrName(text));
}
// Also the way to save a change: the upsert overwrites the row with the same key, and as its rowid
// stays, an edited account keeps its place in getAll().
void SqliteAccountRepository::add(const Account& a) { db_.accountDao().upsert(toRow(a)); }
void SqliteAccountRepository::remove(const std::string& id) { db_.accountDao().deleteByKey(id); }

std::vector<Card> SqliteCardRepository::getAll() { return readAll(db_.cardDao(), kInsertionOrder); }
LiveQuery<std::vector<Card>> SqliteCardRepository::watchAll() { return liveQuery(this, CardsRow::kTable); }
std::optional<Card> SqliteCardRepository::findByIdOrName(const std::string& text) {
    return toOptionalEntity(db_.cardDao().selectByIdOrName(text));
}
// Unlike getAll(), this still lists the other cards when one is damaged; the card's name labels
// the entry, since the entity may be missing.
std::vector<Readable<Card>> SqliteCardRepository::getEachReadable() {
    return readEach(db_.cardDao(), kInsertionOrder, [](const CardsRow& row) { return row.name; });
}
void SqliteCardRepository::add(const Card& c) { db_.cardDao().upsert(toRow(c)); }
void SqliteCardRepository::remove(const std::string& id) { db_.cardDao().deleteByKey(id); }

std::vector<Category> SqliteCategoryRepository::getAll() {
    // Binary collation: upper case before lower case, accented letters after "z".
    return readAll(db_.categoryDao(), "\"label\" ASC");
}
LiveQuery<std::vector<Category>> SqliteCategoryRepository::watchAll() {
    return liveQuery(this, CategoriesRow::kTable);
}
void SqliteCategoryRepository::add(const Category& c) { db_.categoryDao().upsert(toRow(c)); }
void SqliteCategoryRepository::remove(const std::string& id) { db_.categoryDao().deleteByKey(id); }

std::vector<Debt> SqliteDebtRepository::getAll() { return readAll(db_.debtDao(), kInsertionOrder); }
LiveQuery<std::vector<Debt>> SqliteDebtRepository::watchAll() { return liveQuery(this, DebtsRow::kTable); }
std::optional<Debt> SqliteDebtRepository::findById(const std::string& id) {
    return toOptionalEntity(db_.debtDao().selectByKey(id));
}
void SqliteDebtRepository::add(const Debt& d) { db_.debtDao().upsert(toRow(d)); }

std::vector<RecurringCharge> SqliteRecurringChargeRepository::getAll() {
    return readAll(db_.recurringChargeDao(), kInsertionOrder);
}
// The description serves as the label by which a damaged charge can be recognised.
std::vector<Readable<RecurringCharge>> SqliteRecurringChargeRepository::getEachReadable() {
    return readEach(db_.recurringChargeDao(), kInsertionOrder,
                    [](const RecurringChargesRow& row) { return row.description; });
}
LiveQuery<std::vector<RecurringCharge>> SqliteRecurringChargeRepository::watchAll() {
    return liveQuery(this, RecurringChargesRow::kTable);
}
std::optional<RecurringCharge> SqliteRecurringChargeRepository::findById(const std::string& id) {
    return toOptionalEntity(db_.recurringChargeDao().selectByKey(id));
}
void SqliteRecurringChargeRepository::add(const RecurringCharge& c) { db_.recurringChargeDao().upsert(toRow(c)); }
void SqliteRecurringChargeRepository::remove(const std::string& id) { db_.recurringChargeDao().deleteByKey(id); }

// Built by hand because liveQuery would call getAll(); here the callback reads the table itself.
// It captures this, so the repository must outlive the query.
LiveQuery<std::vector<InstallmentHistory>> SqliteInstallmentHistoryRepository::watchAll() {
    return {{std::string(InstallmentHistoryRow::kTable)},
            [this] { return readAll(db_.installmentHistoryDao(), kInsertionOrder); }};
}
std::optional<InstallmentHistory> SqliteInstallmentHistoryRepository::findById(const std::string& id) {
    return toOptionalEntity(db_.installmentHistoryDao().selectByKey(id));
}
// A plain insert, where the other repositories upsert: archiving is not a way to overwrite an
// entry that already exists.
void SqliteInstallmentHistoryRepository::add(const InstallmentHistory& e) {
    db_.installmentHistoryDao().insert(toRow(e));
}
void SqliteInstallmentHistoryRepository::remove(const std::string& id) {
    db_.installmentHistoryDao().deleteByKey(id);
}

// Nothing means that the key has no row, which differs from a key stored with an empty value.
std::optional<std::string> SqliteConfigRepository::get(const std::string& key) {
    auto row = db_.configDao().selectByKey(key);
    if (!row) return std::nullopt;
    return row->value;
}
void SqliteConfigRepository::set(const std::string& key, const std::string& value) {
    db_.configDao().upsert(ConfigRow{key, value});
}

// This repository uses a single row of its table. read() and write() must use the same
// kMonthlyInitKey, or a written value would not be found again.
std::optional<std::string> SqliteMonthFlagsRepository::read() {
    auto row = db_.monthFlagsDao().selectByKey(kMonthlyInitKey);
    if (!row) return std::nullopt;
    return row->value;
}
// The upsert creates the row on the first write and replaces its value on later ones.
void SqliteMonthFlagsRepository::write(const std::string& value) {
    db_.monthFlagsDao().upsert(MonthFlagsRow{kMonthlyInitKey, value});
}

}  // namespace lumarest
