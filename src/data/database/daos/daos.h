#pragma once

// One data-access object per table. Most need only the shared SQL of TableDao;
// the ones below add the queries particular to their table.

#include "data/database/daos/table_dao.h"

namespace lumarest {

class TransactionDao : public TableDao<TransactionsRow> {
public:
    using TableDao::TableDao;
    std::vector<TransactionsRow> selectAllNewestFirst() {
        return selectAll("\"date\" DESC, \"created_at\" DESC");
    }
    std::vector<TransactionsRow> selectByTransferId(const std::string& transferId) {
        return selectWhere("transfer_id", transferId);
    }
};

// Accounts and cards are referred to by id or by name.
template <class Row>
class NamedRowDao : public TableDao<Row> {
public:
    using TableDao<Row>::TableDao;
    // Throws AmbiguousReferenceError when the text matches several rows.
    std::optional<Row> selectByIdOrName(const std::string& text) {
        return this->single(this->selectSql() + " WHERE \"id\" = ?1 OR \"name\" = ?1", text);
    }
};

class AccountDao : public NamedRowDao<AccountsRow> {
public:
    using NamedRowDao::NamedRowDao;
};

class CardDao : public NamedRowDao<CardsRow> {
public:
    using NamedRowDao::NamedRowDao;
};

class DebtDao : public TableDao<DebtsRow> {
public:
    using TableDao::TableDao;
};

class CategoryDao : public TableDao<CategoriesRow> {
public:
    using TableDao::TableDao;
};

class RecurringChargeDao : public TableDao<RecurringChargesRow> {
public:
    using TableDao::TableDao;
};

class InstallmentHistoryDao : public TableDao<InstallmentHistoryRow> {
public:
    using TableDao::TableDao;
};

class MonthFlagsDao : public TableDao<MonthFlagsRow> {
public:
    using TableDao::TableDao;
};

class ConfigDao : public TableDao<ConfigRow> {
public:
    using TableDao::TableDao;
};

}  // namespace lumarest
