#include "presentation/features/transactions/transactions_view_model.h"

#include <QThreadPool>

#include <utility>

#include "application/ledger/ledger_operation.h"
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

TransactionsViewModel::TransactionsViewModel(QObject* parent) : QObject(parent) {}

TransactionsViewModel::~TransactionsViewModel() = default;

void TransactionsViewModel::setContext(ScreenContext* context) {
    if (context_ == context || !context) return;
    context_ = context;
    emit contextChanged();
    AppContainer& c = context->container();
    LedgerWorker& worker = c.ledgerWorkerProvider();
    calls_ = std::make_unique<LedgerCalls>(worker, this);
    connect(context->originFilter(), &OriginFilter::changed, this, [this] {
        refreshRows();
        emit filterEntriesChanged();
    });

    // Shared, so that the 100,000-row list is never copied on its way to this
    // thread; fingerprinted there, so that this thread finds the changes cheaply.
    auto all = c.transactionRepositoryProvider().watchAll();
    LiveQuery<List> shared{all.tables, [load = all.load] { return TransactionSnapshot::of(load()); }};
    transactionsBinding_.bind(worker, std::move(shared), this, [this](const LiveValue<List>& value) {
        if (const auto* list = std::get_if<List>(&value)) {
            List previous = std::exchange(all_, *list);
            state_ = State::Ready;
            errorText_.clear();
            refreshRows();
            releaseElsewhere(std::move(previous));
        } else {
            try {
                std::rethrow_exception(std::get<std::exception_ptr>(value));
            } catch (...) {
                errorText_ = QStringLiteral("Error: ") + describeCurrentException();
            }
            state_ = State::Failed;
        }
        emit stateChanged();
    });
    choices_.bind(c, this, [this] { emit filterEntriesChanged(); });
}

void TransactionsViewModel::refreshRows() {
    if (!all_ || !context_) return;
    const OriginFilter& filter = *context_->originFilter();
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
    if (!context_) return 0;
    const OriginFilter& filter = *context_->originFilter();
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
    if (!context_) return;
    const QVariantList entries = filterEntries();
    const QVariantMap entry = index >= 0 && index < entries.size() ? entries[index].toMap() : QVariantMap{};
    context_->originFilter()->set(entry.value(QStringLiteral("account")).toString(),
                                  entry.value(QStringLiteral("card")).toString());
}

void TransactionsViewModel::deleteTransaction(const QString& id) {
    if (!calls_) return;
    AppContainer& c = context_->container();
    calls_->call(
        [&c, id = id.toStdString()] {
            return runLedgerOperation(c.ledgerWorkerProvider(),
                                      [&] { return c.deleteTransactionUseCaseProvider().call(id); });
        },
        [this](CallOutcome<Result<>> outcome) {
            if (const auto* error = std::get_if<QString>(&outcome)) return emit notice(*error);
            const auto& result = std::get<Result<>>(outcome);
            if (!result.isSuccess()) emit notice(QString::fromStdString(result.failure().message()));
        });
}

}  // namespace lumarest
