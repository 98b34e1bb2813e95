#pragma once

#include <optional>
#include <string_view>

namespace lumarest {

// Category keys the ledger writes itself: on both legs of a transfer, and on
// the expense or income that settles a debt.
inline constexpr std::string_view kTransferCategory = "transfer";
inline constexpr std::string_view kDebtPaymentCategory = "debt_payment";
inline constexpr std::string_view kLoanRepaymentCategory = "loan_repayment";

// The name shown for such a key when no stored category has it: "debt_payment"
// is never seeded, and the user may delete the other two.
inline std::optional<std::string_view> ledgerCategoryLabel(std::string_view key) {
    if (key == kTransferCategory) return "Transferencia";
    if (key == kDebtPaymentCategory) return "Pago deuda";
    if (key == kLoanRepaymentCategory) return "Cobro préstamo";
    return std::nullopt;
}

}  // namespace lumarest
