#include "presentation/features/transactions/transaction_list_model.h"

#include "presentation/features/transactions/transaction_list_rules.h"

namespace lumarest {

int TransactionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TransactionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Transaction& t = at(index.row());
    switch (role) {
        case IdRole: return QString::fromStdString(t.id);
        case TitleRole: return QString::fromStdString(t.description);
        case SubtitleRole: return transactionSubtitle(t);
        case AmountTextRole: return transactionAmountText(t);
        case IncomeRole: return t.type == TxType::income;
        default: return {};
    }
}

QHash<int, QByteArray> TransactionListModel::roleNames() const {
    return {{IdRole, "transactionId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
            {AmountTextRole, "amountText"}, {IncomeRole, "income"}};
}

void TransactionListModel::show(List all, std::vector<std::size_t> rows) {
    const auto& oldAll = *all_;
    const auto& newAll = *all;
    // Equal fingerprints: the same transaction, unchanged (two different ones
    // colliding on a 64-bit hash at the edge of a change is beyond any real ledger).
    auto sameRow = [&](std::size_t oldRow, std::size_t newRow) {
        return oldAll.fingerprints[rows_[oldRow]] == newAll.fingerprints[rows[newRow]];
    };
    // The rows equal at the top and at the bottom stay; the middle is replaced.
    std::size_t top = 0;
    while (top < rows_.size() && top < rows.size() && sameRow(top, top)) ++top;
    std::size_t bottom = 0;
    while (bottom < rows_.size() - top && bottom < rows.size() - top &&
           sameRow(rows_.size() - 1 - bottom, rows.size() - 1 - bottom))
        ++bottom;
    const int first = static_cast<int>(top);
    const int removed = static_cast<int>(rows_.size() - top - bottom);
    const int inserted = static_cast<int>(rows.size() - top - bottom);

    // The kept rows point into the new list before any view hears of the change.
    if (removed > 0) beginRemoveRows({}, first, first + removed - 1);
    all_ = std::move(all);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + removed);
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = rows[i < top ? i : i + inserted];
    if (removed > 0) endRemoveRows();
    if (inserted > 0) {
        beginInsertRows({}, first, first + inserted - 1);
        rows_.insert(rows_.begin() + first, rows.begin() + first, rows.begin() + first + inserted);
        endInsertRows();
    }
}

}  // namespace lumarest
