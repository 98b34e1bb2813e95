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

QVariantMap filterEntry(const QString& text, const QString& account, const QString& card) {
    return {{QStringLiteral("text"), text}, {QStringLiteral("account"), account}, {QStringLiteral("card"), card}};
}

}  // namespace

void TransactionsViewModel::start() {
    connect(context()->originFilter(), &OriginFilter::changed, this, [this] {
        refreshRows();
        emit filterEntriesChanged();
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
                true);
    choices_.bind(container(), this, [this] { emit filterEntriesChanged(); });
}

TransactionsViewModel::State TransactionsViewModel::state() const {
    if (loading()) return State::Loading;
    return loadError().isEmpty() ? State::Ready : State::Failed;
}

QString TransactionsViewModel::errorText() const {
    return loadError().isEmpty() ? QString() : QStringLiteral("Error: ") + loadError();
}

void TransactionsViewModel::refreshRows() {
    if (!all_) return;
    const OriginFilter& filter = *context()->originFilter();
    model_.show(all_, visibleTransactionRows(all_->transactions, part(filter.account()), part(filter.card())));
}

QVariantList TransactionsViewModel::filterEntries() const {
    QVariantList entries{filterEntry(QStringLiteral("Todos"), {}, {})};
    for (const Account& account : choices_.accounts()) {
        const QString name = QString::fromStdString(account.name);
        entries.append(filterEntry(QStringLiteral("🏦 ") + name, name, {}));
    }
    for (const Card& card : choices_.cards()) {
        const QString name = QString::fromStdString(card.name);
        entries.append(filterEntry(QStringLiteral("💳 ") + name, {}, name));
    }
    return entries;
}

int TransactionsViewModel::filterIndex() const {
    if (!context()) return 0;
    const OriginFilter& filter = *context()->originFilter();
    const QVariantList entries = filterEntries();
    for (int i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries[i].toMap();
        if (entry.value(QStringLiteral("account")).toString() == filter.account() &&
            entry.value(QStringLiteral("card")).toString() == filter.card())
            return i;
    }
    return -1;
}

void TransactionsViewModel::chooseFilter(int index) {
    if (!context()) return;
    const QVariantList entries = filterEntries();
    const QVariantMap entry = index >= 0 && index < entries.size() ? entries[index].toMap() : QVariantMap{};
    context()->originFilter()->set(entry.value(QStringLiteral("account")).toString(),
                                  entry.value(QStringLiteral("card")).toString());
}

void TransactionsViewModel::deleteTransaction(const QString& id) {
    if (!context()) return;
    perform([this, id = id.toStdString()] { return container().deleteTransactionUseCaseProvider().call(id); },
            [](const Unit&) {});
}

}  // namespace lumarest
