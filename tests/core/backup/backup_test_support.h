#pragma once

// A small ledger with a row in every table and every kind of value, and a
// way to read a whole database file back exactly, rowids included.

#include <string>
#include <vector>

#include "data/backup/backup_data_source.h"
#include "support/ledger_fixture.h"
#include "support/raw_sqlite.h"

namespace lumarest::testing {

inline constexpr const char* kAllTables[] = {"transactions", "accounts", "cards", "debts", "categories",
                                             "recurring_charges", "installment_history", "month_flags", "config"};

// Every row of every table with its rowid, in storage order: two files with
// equal dumps hold exactly the same data.
inline std::vector<std::string> dumpDatabase(const std::filesystem::path& file) {
    RawSqlite raw(file);
    std::vector<std::string> out;
    for (const char* table : kAllTables) {
        out.push_back(std::string("== ") + table);
        for (auto& row : raw.rows(std::string("SELECT rowid, * FROM \"") + table + "\"")) out.push_back(std::move(row));
    }
    return out;
}

// One payload with at least one row per table, nulls and non-nulls, a
// boolean each way, negative money, text that needs escaping and emoji.
inline BackupPayload samplePayload() {
    BackupPayload p;
    p.rows<AccountsRow>() = {{"acc-1", "Ahorros", 250000, "#10b981", "own", 1741350896},
                             {"acc-2", "Cuenta \"Ana\"\\", -1250, "#3b82f6", "third", 1741350897}};
    p.rows<CardsRow>() = {{"card-1", "Visa", 500000, "#ef4444", 12000, 3000, 15, 5, "2025-03-01", 1741350898},
                          {"card-2", "Amex", 100000, "#000000", 0, 0, 31, 15, std::nullopt, 1741350899}};
    p.rows<DebtsRow>() = {{"debt-1", "Cena", "Ana", "línea 1\nlínea 2\t✓", 4000, "favor", "pending", "#f97316",
                           1741350900, 1741350901}};
    p.rows<CategoriesRow>() = {{"cat-1", "food", "Comida", "both", "🍔", "#f97316", 1741350902},
                               {"cat-2", "shopping", "Compras", "both", "🛍️", "#ec4899", 1741350903}};
    p.rows<TransactionsRow>() = {
        {"tx-1", "expense", 1250, "Café", "food", std::nullopt, "Ahorros", std::nullopt, std::nullopt, std::nullopt,
         "2025-03-07", 1741350904},
        {"tx-2", "creditCharge", 30000, "[Cuota 1/3] TV", "shopping", "Visa", std::nullopt, std::nullopt,
         std::nullopt, "rec-1", "2025-03-06", 1741350905},
        {"tx-3", "income", 4000, "Cobro", "loan_repayment", std::nullopt, "Ahorros", "tr-1", "debt-1", std::nullopt,
         "2025-03-05", -1000}};
    p.rows<RecurringChargesRow>() = {
        {"rec-1", "installment", "TV", "Visa", std::nullopt, false, "shopping", 10000, 30000, 3, 2, "2025-03-06",
         1741350906, "monthly"},
        {"rec-2", "fixed", "Netflix", std::nullopt, "Ahorros", true, "entertainment", 1500, std::nullopt,
         std::nullopt, std::nullopt, "2025-01-01", 1741350907, "quarterly"}};
    p.rows<InstallmentHistoryRow>() = {{"hist-1", "installment", "Nevera", "Visa", std::nullopt, 5000, 60000, 12,
                                        "2024-12-01", "2024-01-01", 1741350908}};
    p.rows<MonthFlagsRow>() = {{"monthly_init", "2025-03"}};
    p.rows<ConfigRow>() = {{"theme_mode", "light"}, {"backup_frequency", "daily"}, {"sync_enabled", "true"}};
    return p;
}

// A ledger fixture with the sample payload's rows stored.
class BackupLedgerTest : public LedgerTest {
protected:
    BackupDataSource& source() { return container->backupDataSourceProvider(); }
    BackupPayload exportAll() {
        return container->ledgerWorkerProvider().submitRead([&] { return source().exportAllTables(); }).get();
    }
    void importAll(const BackupPayload& payload) {
        job([&] { source().importAllTables(payload); });
    }
    std::vector<std::string> dump() {
        container.reset();  // every write checkpointed and the file closed
        auto out = dumpDatabase(dir / "corvalune.sqlite");
        container = open();
        return out;
    }
};

}  // namespace lumarest::testing
