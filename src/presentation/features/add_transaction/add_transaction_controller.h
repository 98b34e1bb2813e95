#pragma once

#include "domain/failures/result.h"
#include "presentation/features/add_transaction/add_transaction_form_state.h"

namespace lumarest {

class AppContainer;

// Submits the add-transaction form: the form's own checks (invalidAmount,
// invalidInstallments, recurringChargeMustNotHaveInstallments), then the
// recording operation that fits (call, callInstallments or
// callRecurringCharge), as one ledger operation: a failure leaves nothing written.
// Blocks until the ledger worker has run it: call it from a ledger job or
// another thread than the UI's.
class AddTransactionController {
public:
    explicit AddTransactionController(AppContainer& container) : container_(container) {}
    Result<> submit(const AddTransactionFormState& form);

private:
    AppContainer& container_;
};

}  // namespace lumarest
