#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

#include "presentation/app/screen_context.h"
#include "presentation/features/transactions/transaction_list_model.h"
#include "presentation/shared/ledger_calls.h"
#include "presentation/shared/live_accounts_and_cards.h"
#include "presentation/shared/live_binding.h"

namespace lumarest {

// The transactions list: the live transaction list narrowed by the run's
// origin filter with each transfer shown once, the filter's entries, and the
// deletion of a row through DeleteTransactionUseCase.
class TransactionsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ScreenContext* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(TransactionListModel* model READ model CONSTANT)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)  // "Error: " + the error
    // "Todos", then "🏦 " + each account's name, then "💳 " + each card's: [{ text, account, card }].
    Q_PROPERTY(QVariantList filterEntries READ filterEntries NOTIFY filterEntriesChanged)
    // The entry of the current filter (0 for "Todos"; -1 when its account or card is gone).
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY filterEntriesChanged)

public:
    enum class State { Loading, Failed, Ready };
    Q_ENUM(State)

    explicit TransactionsViewModel(QObject* parent = nullptr);
    ~TransactionsViewModel() override;

    ScreenContext* context() const { return context_; }
    void setContext(ScreenContext* context);
    TransactionListModel* model() { return &model_; }
    State state() const { return state_; }
    QString errorText() const { return errorText_; }
    QVariantList filterEntries() const;
    int filterIndex() const;

    // Sets the run's origin filter to entry `index`; an index out of range means "Todos".
    Q_INVOKABLE void chooseFilter(int index);
    // Deletes the transaction (a transfer with both its legs). A failure comes
    // back as notice(message); a success shows in the next delivery of the list.
    Q_INVOKABLE void deleteTransaction(const QString& id);

signals:
    void contextChanged();
    void stateChanged();
    void filterEntriesChanged();
    void notice(const QString& message);

private:
    using List = TransactionListModel::List;
    void refreshRows();

    QPointer<ScreenContext> context_;
    TransactionListModel model_;
    State state_ = State::Loading;
    QString errorText_;
    List all_;
    std::unique_ptr<LedgerCalls> calls_;
    LiveBinding<List> transactionsBinding_;
    LiveAccountsAndCards choices_;
};

}  // namespace lumarest
