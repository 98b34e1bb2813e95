/*
 * Turns a window of loaded transactions into rows a Qt view can show, building their texts on
 * demand from the stored entities. Changes come in through apply and replace as removed and
 * inserted positions, and each run of them becomes a begin/end notification pair around the
 * matching edit of rows_. Paging goes the other way: the view calls fetchMore, which raises
 * moreWanted and then ignores further calls until fetchEnded or replace clears the flag.
 */
#include "presentation/features/transactions/transaction_list_model.h"

#include <iterator>

#include "presentation/features/transactions/transaction_list_rules.h"

namespace lumarest {

int TransactionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows in this flat list have no children.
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

bool TransactionListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_ && !fetching_;
}

void TransactionListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Set before the signal, so a further fetchMore during its handlers is ignored.
    fetching_ = true;
    emit moreWanted();
}

// Neighbouring positions go to the views as one run, so a page is one insertion.
void TransactionListModel::apply(Change change) {
    const auto& removed = change.removed;  // highest first
    for (std::size_t i = 0; i < removed.size();) {
        std::size_t j = i;
        while (j + 1 < removed.size() && removed[j + 1] == removed[j] - 1) ++j;
        // Positions descend, so removed[j] is the run's low end: {7, 6, 5, 2} erases 5 to 7, then
        // 2, which the first erase did not shift.
        const int first = removed[j];
        const int last = removed[i];
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        i = j + 1;
    }
    auto& inserted = change.inserted;  // lowest first
    for (std::size_t i = 0; i < inserted.size();) {
        std::size_t j = i;
        while (j + 1 < inserted.size() && inserted[j + 1].first == inserted[j].first + 1) ++j;
        // These are positions after insertion: going upwards, {0, 1, 5} puts two rows at 0, and 5
        // already counts them.
        const int first = inserted[i].first;
        std::vector<Transaction> run;
        run.reserve(j - i + 1);
        for (std::size_t k = i; k <= j; ++k) run.push_back(std::move(inserted[k].second));
        beginInsertRows({}, first, inserted[j].first);
        rows_.insert(rows_.begin() + first, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
        endInsertRows();
        i = j + 1;
    }
    atEnd_ = change.atEnd;
}

void TransactionListModel::replace(Change change) {
    change.removed.clear();
    // Descending, as apply expects: three rows give 2, 1, 0, a single run that empties the list.
    for (int row = rowCount(); row-- > 0;) change.removed.push_back(row);
    fetching_ = false;
    apply(std::move(change));
}

}  // namespace lumarest
