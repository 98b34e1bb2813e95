#pragma once

#include <optional>
#include <string>

#include "domain/entities/transaction.h"

namespace lumarest {

// What a statement is imported into: one of the user's accounts or cards.
enum class TargetKind { account, card };

struct ImportTarget {
    TargetKind kind = TargetKind::account;
    std::string reference;  // the account's or card's name or id

    bool operator==(const ImportTarget&) const = default;
};

// How a stored transaction moved the holder's money, signed as a statement of
// that holder writes it: an account loses an expense or card payment and gains
// an income; a card's charges are negative and its payments positive. Nothing
// when the transaction does not move that kind of holder (a charge, for an
// account; an expense, for a card).
inline std::optional<Money> signedAmountOn(const Transaction& t, TargetKind kind) {
    if (kind == TargetKind::account) {
        if (t.type == TxType::income) return t.amount;
        if (t.type == TxType::expense || t.type == TxType::creditPayment) return -t.amount;
        return std::nullopt;
    }
    if (t.type == TxType::creditCharge) return -t.amount;
    if (t.type == TxType::creditPayment) return t.amount;
    return std::nullopt;
}

// What recording a statement line of `amount` makes on that kind of holder.
inline TxType recordedTypeFor(Money amount, TargetKind kind) {
    if (kind == TargetKind::account) return amount.isNegative() ? TxType::expense : TxType::income;
    return amount.isNegative() ? TxType::creditCharge : TxType::creditPayment;
}

}  // namespace lumarest
