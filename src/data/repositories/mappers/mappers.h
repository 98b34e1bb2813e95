#pragma once

// Row <-> entity, one pair per entity. Entity to row writes every column,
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

Transaction toEntity(const TransactionsRow& row);
TransactionsRow toRow(const Transaction& entity);

Account toEntity(const AccountsRow& row);
AccountsRow toRow(const Account& entity);

Card toEntity(const CardsRow& row);
CardsRow toRow(const Card& entity);

Category toEntity(const CategoriesRow& row);
CategoriesRow toRow(const Category& entity);

Debt toEntity(const DebtsRow& row);
DebtsRow toRow(const Debt& entity);

RecurringCharge toEntity(const RecurringChargesRow& row);
RecurringChargesRow toRow(const RecurringCharge& entity);

InstallmentHistory toEntity(const InstallmentHistoryRow& row);
InstallmentHistoryRow toRow(const InstallmentHistory& entity);

}  // namespace lumarest
