#pragma once

// Row <-> entity, one pair per entity. Rows are taken by value so that bulk
// reads can move their texts into the entity. Entity to row writes every column,
// NULL for absent fields, so overwriting a row clears what became absent.

#include "data/database/tables/tables.h"
#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "domain/entities/category.h"
#include "domain/entities/debt.h"
#include "domain/entities/installment_history.h"
#include "domain/entities/recurring_charge.h"
#include "domain/entities/transaction.h"

namespace lumarest {

Transaction toEntity(TransactionsRow row);
TransactionsRow toRow(const Transaction& entity);

Account toEntity(AccountsRow row);
AccountsRow toRow(const Account& entity);

Card toEntity(CardsRow row);
CardsRow toRow(const Card& entity);

Category toEntity(CategoriesRow row);
CategoriesRow toRow(const Category& entity);

Debt toEntity(DebtsRow row);
DebtsRow toRow(const Debt& entity);

RecurringCharge toEntity(RecurringChargesRow row);
RecurringChargesRow toRow(const RecurringCharge& entity);

InstallmentHistory toEntity(InstallmentHistoryRow row);
InstallmentHistoryRow toRow(const InstallmentHistory& entity);

}  // namespace lumarest
