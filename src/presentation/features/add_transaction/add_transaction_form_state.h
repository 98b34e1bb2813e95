#pragma once

#include "domain/usecases/transactions/transaction_form.h"
#include "domain/time/clock.h"

namespace lumarest {

// The add-transaction form's values: the type, the amount and instalment count
// as typed, every selection (also those the chosen type hides, which are sent
// as they are), the day, and the recurring choices. A value type: a change is
// a copy with one field changed. The form keeps only the calendar day of the
// date it shows (the only part recorded).
using AddTransactionFormState = TransactionForm;

// A fresh form: an expense in "food" today, nothing chosen, not recurring, automatic.
inline AddTransactionFormState defaultAddTransactionFormState(const Clock& clock) {
    return AddTransactionFormState{.date = clock.today()};
}

}  // namespace lumarest
