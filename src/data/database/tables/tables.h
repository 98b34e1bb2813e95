/*
 * Lets generic code describe, write out or fill a row without knowing its table. forEachColumn
 * hands a visitor each Column together with the matching member, and the visitor chooses its
 * handling from the member's type. The order of those calls sets the column order in the generated
 * SQL and in the row JSON. kTable and kKey complete the table definition, and forEachTable runs
 * one callable over the record types themselves, with no row involved.
 */
#pragma once

// The nine tables: one plain row record per table, with its columns in
// declaration order. The DDL, the DAOs' SQL and the row JSON derive from these.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/database/tables/column.h"

namespace lumarest {

using OptText = std::optional<std::string>;
using OptInt = std::optional<std::int64_t>;

// The search index names this table and its description and category columns in literal SQL, so a
// rename here must be carried over there. It also tracks rows by SQLite's rowid, which is separate
// from the text `id`.
struct TransactionsRow {
    static constexpr std::string_view kTable = "transactions";
    // Must be the SQL name of a column listed below, since createTableSql puts it into the PRIMARY
    // KEY clause.
    static constexpr std::string_view kKey = "id";
    std::string id, type;
    std::int64_t amount = 0;
    std::string description, category;
    // Optional members become nullable columns. An empty optional is NULL in SQL and null in the
    // JSON, which is not the same as an empty string.
    OptText card, account, transferId, debtId, recurringId;
    std::string date;
    // Held in whole seconds; rowToJson multiplies by 1000, so 1700000000 is written as
    // 1700000000000.
    std::int64_t createdAt = 0;

    // Compares the members themselves, not the column list, so a member left out of forEachColumn
    // would still count.
    bool operator==(const TransactionsRow&) const = default;
    // Row is deduced instead of fixed to this struct, so a const record passes const members, as
    // in rowToJson, and a non-const one passes members the visitor may assign to.
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"type", "type"}, r.type);
        v(Column{"amount", "amount"}, r.amount);
        v(Column{"description", "description"}, r.description);
        v(Column{"category", "category"}, r.category);
        v(Column{"card", "card"}, r.card);
        v(Column{"account", "account"}, r.account);
        // The first name goes into SQL, the second is the JSON member name; swapping them would
        // still compile.
        v(Column{"transfer_id", "transferId"}, r.transferId);
        v(Column{"debt_id", "debtId"}, r.debtId);
        v(Column{"recurring_id", "recurringId"}, r.recurringId);
        v(Column{"date", "date"}, r.date);
        // timestampColumn marks the kind. The member is an ordinary int64, so with a plain Column
        // the JSON would carry seconds.
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
    }
};

struct AccountsRow {
    static constexpr std::string_view kTable = "accounts";
    static constexpr std::string_view kKey = "id";
    std::string id, name;
    std::int64_t balance = 0;
    std::string color, ownerType;
    std::int64_t createdAt = 0;

    bool operator==(const AccountsRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"name", "name"}, r.name);
        v(Column{"balance", "balance"}, r.balance);
        v(Column{"color", "color"}, r.color);
        v(Column{"owner_type", "ownerType"}, r.ownerType);
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
    }
};

struct CardsRow {
    static constexpr std::string_view kTable = "cards";
    static constexpr std::string_view kKey = "id";
    std::string id, name;
    std::int64_t limit = 0;
    std::string color;
    // 31 and 15 repeat the SQL defaults below and should change together with them: these apply to
    // a row built in C++, the SQL ones to an INSERT that omits the column.
    std::int64_t monthlySpent = 0, nextPayment = 0, cutoffDay = 31, paymentDueDay = 15;
    OptText lastReset;
    std::int64_t createdAt = 0;

    bool operator==(const CardsRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"name", "name"}, r.name);
        v(Column{"limit", "limit"}, r.limit);
        v(Column{"color", "color"}, r.color);
        v(Column{"monthly_spent", "monthlySpent"}, r.monthlySpent);
        v(Column{"next_payment", "nextPayment"}, r.nextPayment);
        // SQLite adds a NOT NULL column to an existing table only if it has a non-null default, so
        // the clause also matters when columnDefinitionOf supplies the text for such a change.
        v(Column{"cutoff_day", "cutoffDay", "DEFAULT 31"}, r.cutoffDay);
        v(Column{"payment_due_day", "paymentDueDay", "DEFAULT 15"}, r.paymentDueDay);
        v(Column{"last_reset", "lastReset"}, r.lastReset);
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
    }
};

struct DebtsRow {
    static constexpr std::string_view kTable = "debts";
    static constexpr std::string_view kKey = "id";
    std::string id, name, debtorName, description;
    std::int64_t amount = 0;
    std::string debtType, status, color;
    // Zero is a real time, the epoch, and not a mark for "unset". The record never updates either
    // stamp itself, so whoever writes the row has to set them.
    std::int64_t createdAt = 0, updatedAt = 0;

    bool operator==(const DebtsRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"name", "name"}, r.name);
        v(Column{"debtor_name", "debtorName"}, r.debtorName);
        v(Column{"description", "description"}, r.description);
        v(Column{"amount", "amount"}, r.amount);
        v(Column{"debt_type", "debtType"}, r.debtType);
        v(Column{"status", "status"}, r.status);
        v(Column{"color", "color"}, r.color);
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
        v(timestampColumn("updated_at", "updatedAt"), r.updatedAt);
    }
};

// `id` is the primary key here, while `key` is an ordinary column: the generated table definition
// does not stop two rows from sharing a `key`.
struct CategoriesRow {
    static constexpr std::string_view kTable = "categories";
    static constexpr std::string_view kKey = "id";
    std::string id, key, label, type, icon, color;
    std::int64_t createdAt = 0;

    bool operator==(const CategoriesRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"key", "key"}, r.key);
        v(Column{"label", "label"}, r.label);
        v(Column{"type", "type"}, r.type);
        v(Column{"icon", "icon"}, r.icon);
        v(Column{"color", "color"}, r.color);
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
    }
};

struct RecurringChargesRow {
    static constexpr std::string_view kTable = "recurring_charges";
    static constexpr std::string_view kKey = "id";
    std::string id, type, description;
    OptText card, account;
    bool automatic = false;
    std::string category;
    std::int64_t monthlyAmount = 0;
    // An empty value differs from 0: a charge with no remaining count is stored as NULL, one with
    // none left as 0.
    OptInt totalAmount, totalInstallments, remainingInstallments;
    std::string startDate;
    std::int64_t createdAt = 0;
    std::string frequency = "monthly";

    bool operator==(const RecurringChargesRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"type", "type"}, r.type);
        v(Column{"description", "description"}, r.description);
        v(Column{"card", "card"}, r.card);
        v(Column{"account", "account"}, r.account);
        // SQLite would store any integer in this column, so the CHECK holds it to the 0 and 1 that
        // Statement::bind writes for a bool. There is no DEFAULT, so an INSERT that omits the
        // column fails.
        v(Column{"automatic", "automatic", "CHECK (\"automatic\" IN (0, 1))"}, r.automatic);
        v(Column{"category", "category"}, r.category);
        v(Column{"monthly_amount", "monthlyAmount"}, r.monthlyAmount);
        v(Column{"total_amount", "totalAmount"}, r.totalAmount);
        v(Column{"total_installments", "totalInstallments"}, r.totalInstallments);
        v(Column{"remaining_installments", "remainingInstallments"}, r.remainingInstallments);
        v(Column{"start_date", "startDate"}, r.startDate);
        v(timestampColumn("created_at", "createdAt"), r.createdAt);
        // The constraint is pasted into the SQL as it stands, so the single quotes around the text
        // belong to it. The value matches the member's initializer above.
        v(Column{"frequency", "frequency", "DEFAULT 'monthly'"}, r.frequency);
    }
};

// Nullability differs from RecurringChargesRow: the total amount and installment count are
// required here but optional there, and category is the reverse. A row filled from a charge
// therefore needs a real value for both totals.
struct InstallmentHistoryRow {
    static constexpr std::string_view kTable = "installment_history";
    static constexpr std::string_view kKey = "id";
    std::string id, type, description;
    OptText card, category;
    std::int64_t monthlyAmount = 0, totalAmount = 0, totalInstallments = 0;
    std::string finalPaymentDate, startDate;
    std::int64_t archivedAt = 0;

    bool operator==(const InstallmentHistoryRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"id", "id"}, r.id);
        v(Column{"type", "type"}, r.type);
        v(Column{"description", "description"}, r.description);
        v(Column{"card", "card"}, r.card);
        v(Column{"category", "category"}, r.category);
        v(Column{"monthly_amount", "monthlyAmount"}, r.monthlyAmount);
        v(Column{"total_amount", "totalAmount"}, r.totalAmount);
        v(Column{"total_installments", "totalInstallments"}, r.totalInstallments);
        v(Column{"final_payment_date", "finalPaymentDate"}, r.finalPaymentDate);
        v(Column{"start_date", "startDate"}, r.startDate);
        v(timestampColumn("archived_at", "archivedAt"), r.archivedAt);
    }
};

// A key/value row: the shape of both `month_flags` and `config`.
template <const std::string_view& Table>
struct KeyValueRow {
    // The table name is part of the type, so rows of the two tables cannot be mixed up although
    // their members are the same.
    static constexpr std::string_view kTable = Table;
    // As the primary key, `key` allows one value per key in each table.
    static constexpr std::string_view kKey = "key";
    std::string key, value;

    bool operator==(const KeyValueRow&) const = default;
    template <class Row, class V>
    static void forEachColumn(Row& r, V&& v) {
        v(Column{"key", "key"}, r.key);
        v(Column{"value", "value"}, r.value);
    }
};

// inline makes this one object across all source files. KeyValueRow takes it by reference, so that
// also makes MonthFlagsRow the same type everywhere.
inline constexpr std::string_view kMonthFlagsTable = "month_flags";
inline constexpr std::string_view kConfigTable = "config";
using MonthFlagsRow = KeyValueRow<kMonthFlagsTable>;
using ConfigRow = KeyValueRow<kConfigTable>;

// Calls f.template operator()<Row>() for each table, in creation order.
template <class F>
void forEachTable(F&& f) {
    // The record type is the only thing passed, so a lambda of the form []<class Row>() { ... }
    // fits. A new record has to be added to this list as well, or code that goes through
    // forEachTable will pass over its table.
    f.template operator()<TransactionsRow>();
    f.template operator()<AccountsRow>();
    f.template operator()<CardsRow>();
    f.template operator()<DebtsRow>();
    f.template operator()<CategoriesRow>();
    f.template operator()<RecurringChargesRow>();
    f.template operator()<InstallmentHistoryRow>();
    f.template operator()<MonthFlagsRow>();
    f.template operator()<ConfigRow>();
}

}  // namespace lumarest
