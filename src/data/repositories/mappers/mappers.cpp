/*
 * Converts between database rows and domain entities, with one toEntity and one toRow overload per
 * table. The checks sit on the reading side: enum and date texts go through the parsers of
 * mapping, which throw StoredDataError naming the column, while amounts and times are only
 * wrapped. Both directions build their result by position, and the field order of a row often
 * differs from that of its entity, so a field added to either struct must be placed in both
 * functions of the pair.
 */
#include "data/repositories/mappers/mappers.h"

#include "data/repositories/mappers/mapping.h"

namespace lumarest {

using namespace mapping;

namespace {
// Keeps NULL apart from zero: a stored 0 becomes Money(0), and only NULL becomes an absent amount.
std::optional<Money> optionalMoney(const OptInt& cents) {
    if (!cents) return std::nullopt;
    return Money(*cents);
}
// The way back: an absent amount is written as NULL, never as 0.
OptInt optionalCents(const std::optional<Money>& money) {
    if (!money) return std::nullopt;
    return money->cents();
}
// Narrows the column's integer to the int the entity holds, and keeps NULL as absent.
std::optional<int> optionalInt(const OptInt& value) {
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}
}  // namespace

// The braces evaluate their values from left to right, so a damaged type or date throws when some
// texts have already been moved out of the row. A caller that needs something from the row for an
// error message must copy it beforehand.
Transaction toEntity(TransactionsRow r) {
    return Transaction{std::move(r.id),
                       parseEnum<TxType>(r.type, "transactions.type"),
                       Money(r.amount),
                       std::move(r.description),
                       std::move(r.category),
                       parseDate(r.date, "transactions.date"),
                       fromSeconds(r.createdAt),
                       std::move(r.card),
                       std::move(r.account),
                       std::move(r.transferId),
                       std::move(r.debtId),
                       std::move(r.recurringId)};
}

// The row has the link columns before the date and createdAt last, while the entity has the date
// and createdAt before the links. Neighbouring texts such as transferId and debtId would still
// compile if swapped, so check the order by hand. Times lose their fraction of a second: 1500 ms
// is stored as 1 and read back as 1000 ms.
TransactionsRow toRow(const Transaction& e) {
    return TransactionsRow{e.id,      enumText(e.type), e.amount.cents(), e.description, e.category, e.card,
                           e.account, e.transferId,     e.debtId,         e.recurringId, e.date.format(),
                           toSeconds(e.createdAt)};
}

// The balance is taken as cents without scaling, so a stored 12345 becomes Money(12345). The owner
// type is the one text here that can be refused.
Account toEntity(AccountsRow r) {
    return Account{std::move(r.id), std::move(r.name), Money(r.balance), std::move(r.color), parseEnum<OwnerType>(r.ownerType, "accounts.owner_type"),
                   fromSeconds(r.createdAt)};
}

AccountsRow toRow(const Account& e) {
    return AccountsRow{e.id, e.name, e.balance.cents(), e.color, enumText(e.ownerType), toSeconds(e.createdAt)};
}

// lastReset may be NULL and is then absent, but a text that is present and is not a date raises
// StoredDataError. The cutoff and payment days are passed on as stored.
Card toEntity(CardsRow r) {
    return Card{std::move(r.id),
                std::move(r.name),
                Money(r.limit),
                std::move(r.color),
                Money(r.monthlySpent),
                Money(r.nextPayment),
                static_cast<int>(r.cutoffDay),
                static_cast<int>(r.paymentDueDay),
                fromSeconds(r.createdAt),
                parseOptionalDate(r.lastReset, "cards.last_reset")};
}

// The last two columns are in the opposite order to the entity: lastReset comes before createdAt
// here, after it in Card.
CardsRow toRow(const Card& e) {
    return CardsRow{e.id,
                    e.name,
                    e.limit.cents(),
                    e.color,
                    e.monthlySpent.cents(),
                    e.nextPayment.cents(),
                    e.cutoffDay,
                    e.paymentDueDay,
                    formatOptionalDate(e.lastReset),
                    toSeconds(e.createdAt)};
}

// Row and entity share the same field order here. The texts key and label, like icon and color,
// stand side by side, so the compiler would not notice an exchange.
Category toEntity(CategoriesRow r) {
    return Category{std::move(r.id),   std::move(r.key),   std::move(r.label), parseEnum<CategoryType>(r.type, "categories.type"),
                    std::move(r.icon), std::move(r.color), fromSeconds(r.createdAt)};
}

CategoriesRow toRow(const Category& e) {
    return CategoriesRow{e.id, e.key, e.label, enumText(e.type), e.icon, e.color, toSeconds(e.createdAt)};
}

// Type and status are parsed under their own column names, so the error tells which of the two is
// damaged.
Debt toEntity(DebtsRow r) {
    return Debt{std::move(r.id),
                std::move(r.name),
                std::move(r.debtorName),
                std::move(r.description),
                Money(r.amount),
                parseEnum<DebtType>(r.debtType, "debts.debt_type"),
                parseEnum<DebtStatus>(r.status, "debts.status"),
                std::move(r.color),
                fromSeconds(r.createdAt),
                fromSeconds(r.updatedAt)};
}

// updatedAt is taken from the entity and not set to the current time, so whoever changes a debt
// must update it before saving.
DebtsRow toRow(const Debt& e) {
    return DebtsRow{e.id,    e.name,  e.debtorName, e.description,          e.amount.cents(), enumText(e.debtType),
                    enumText(e.status), e.color, toSeconds(e.createdAt), toSeconds(e.updatedAt)};
}

// The total amount and the two installment counts may each be NULL independently of the others; no
// combination is checked here. Type, frequency and start date must be valid, or the whole charge
// is unreadable.
RecurringCharge toEntity(RecurringChargesRow r) {
    return RecurringCharge{std::move(r.id),
                           parseEnum<RecurringType>(r.type, "recurring_charges.type"),
                           std::move(r.description),
                           r.automatic,
                           std::move(r.category),
                           Money(r.monthlyAmount),
                           parseDate(r.startDate, "recurring_charges.start_date"),
                           fromSeconds(r.createdAt),
                           std::move(r.card),
                           std::move(r.account),
                           optionalMoney(r.totalAmount),
                           optionalInt(r.totalInstallments),
                           optionalInt(r.remainingInstallments),
                           parseEnum<RecurringFrequency>(r.frequency, "recurring_charges.frequency")};
}

// The installment counts are tested for presence, not for value: a remaining count of 0 is stored
// as 0, and only an absent one as NULL. Card and account move up beside the description, while in
// the entity they follow createdAt.
RecurringChargesRow toRow(const RecurringCharge& e) {
    return RecurringChargesRow{e.id,
                               enumText(e.type),
                               e.description,
                               e.card,
                               e.account,
                               e.automatic,
                               e.category,
                               e.monthlyAmount.cents(),
                               optionalCents(e.totalAmount),
                               e.totalInstallments ? OptInt(*e.totalInstallments) : std::nullopt,
                               e.remainingInstallments ? OptInt(*e.remainingInstallments) : std::nullopt,
                               e.startDate.format(),
                               toSeconds(e.createdAt),
                               enumText(e.frequency)};
}

// The type passes through without parseEnum, unlike that of a recurring charge, so no value of it
// makes an archived entry unreadable. Both dates are required and reported under their own column.
InstallmentHistory toEntity(InstallmentHistoryRow r) {
    return InstallmentHistory{std::move(r.id),
                              r.type,
                              std::move(r.description),
                              Money(r.monthlyAmount),
                              Money(r.totalAmount),
                              static_cast<int>(r.totalInstallments),
                              parseDate(r.finalPaymentDate, "installment_history.final_payment_date"),
                              parseDate(r.startDate, "installment_history.start_date"),
                              fromSeconds(r.archivedAt),
                              std::move(r.card),
                              std::move(r.category)};
}

// The final payment date comes before the start date, in the row as in the entity. Both are texts
// here, so an exchange would compile and silently turn the period around.
InstallmentHistoryRow toRow(const InstallmentHistory& e) {
    return InstallmentHistoryRow{e.id,
                                 e.type,
                                 e.description,
                                 e.card,
                                 e.category,
                                 e.monthlyAmount.cents(),
                                 e.totalAmount.cents(),
                                 e.totalInstallments,
                                 e.finalPaymentDate.format(),
                                 e.startDate.format(),
                                 toSeconds(e.archivedAt)};
}

}  // namespace lumarest
