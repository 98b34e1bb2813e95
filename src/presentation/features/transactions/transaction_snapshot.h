#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "domain/entities/transaction.h"

namespace lumarest {

// One delivery of the whole transaction list, with a fingerprint (the record
// hash) of each transaction. The fingerprints are taken on the ledger worker,
// so that finding which rows a new delivery changed costs the UI thread an
// integer comparison a row rather than a comparison of every field.
struct TransactionSnapshot {
    std::vector<Transaction> transactions;
    std::vector<std::size_t> fingerprints;

    static std::shared_ptr<const TransactionSnapshot> of(std::vector<Transaction> transactions) {
        auto snapshot = std::make_shared<TransactionSnapshot>();
        snapshot->fingerprints.reserve(transactions.size());
        for (const Transaction& t : transactions) snapshot->fingerprints.push_back(std::hash<Transaction>{}(t));
        snapshot->transactions = std::move(transactions);
        return snapshot;
    }
};

}  // namespace lumarest
