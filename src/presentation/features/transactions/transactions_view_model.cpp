#include "presentation/features/transactions/transactions_view_model.h"

#include <QThreadPool>

#include <utility>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "presentation/features/transactions/transaction_list_rules.h"

namespace lumarest {
namespace {

std::optional<std::string> part(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}

// Frees a replaced list on a pool thread: 100,000 transactions take the UI
// thread several milliseconds to free.
void releaseElsewhere(std::shared_ptr<const TransactionSnapshot> list) {
    if (list.use_count() == 1) QThreadPool::globalInstance()->start([list = std::move(list)] {});
}

}  // namespace

void TransactionsViewModel::start() {
    connect(context()->originFilter(), &OriginFilter::changed, this, [this] {
        refreshRows();
        emit filterIndexChanged();
    });
    // Shared, so that the 100,000-row list is never copied on its way to this
    // thread; fingerprinted there, so that this thread finds the changes cheaply.
    auto all = container().transactionRepositoryProvider().watchAll();
    watch<List>(transactionsBinding_, {all.tables, [load = all.load] { return TransactionSnapshot::of(load()); }},
                [this](const List& list) {
                    List previous = std::exchange(all_, list);
                    refreshRows();
                    releaseElsewhere(std::move(previous));
                },
                ListKind::Main);
    refreshFilterEntries();
    choices_.bind(container(), this, [this] {
        refreshFilterEntries();
        emit filterIndexChanged();
    });
}

void TransactionsViewModel::refreshRows() {
    if (!all_) return;
    const OriginFilter& filter = *context()->originFilter();
    model_.show(all_, visibleTransactionRows(all_->transactions, part(filter.account()), part(filter.card())));
}

void TransactionsViewModel::refreshFilterEntries() {
    std::vector<FilterEntryRow> entries{{QStringLiteral("Todos"), {}, {}}};
    for (const Account& account : choices_.accounts()) {
        const QString name = QString::fromStdString(account.name);
        entries.push_back({QStringLiteral("🏦 ") + name, name, {}});
    }
    for (const Card& card : choices_.cards()) {
        const QString name = QString::fromStdString(card.name);
        entries.push_back({QStringLiteral("💳 ") + name, {}, name});
    }
    filterEntries_.show(std::move(entries));
}

int TransactionsViewModel::filterIndex() const {
    if (!context()) return 0;
    const OriginFilter& filter = *context()->originFilter();
    const auto& entries = filterEntries_.rows();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].account == filter.account() && entries[i].card == filter.card()) return static_cast<int>(i);
    return -1;
}

void TransactionsViewModel::chooseFilter(int index) {
    if (!context()) return;
    const auto& entries = filterEntries_.rows();
    const FilterEntryRow entry =
        index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[static_cast<std::size_t>(index)] : FilterEntryRow{};
    context()->originFilter()->set(entry.account, entry.card);
}

void TransactionsViewModel::deleteTransaction(const QString& id) {
    if (!context()) return;
    perform([this, id = id.toStdString()] { return container().deleteTransactionUseCaseProvider().call(id); },
            [](const Unit&) {});
}

}  // namespace lumarest
