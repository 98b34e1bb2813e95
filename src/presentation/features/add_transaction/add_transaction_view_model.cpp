/*
 * Holds a transaction form for a QML screen and submits it. Setters convert Qt values and go
 * through change(), which replaces the form and emits formChanged only when a value differs.
 * save() hands a copy of the form to perform(), whose two callbacks clear the saving flag and
 * report by notice. The account and card names come from a separate live source bound in start().
 */
#include "presentation/features/add_transaction/add_transaction_view_model.h"

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "presentation/shared/display_format.h"

namespace lumarest {
namespace {

// Turns the empty text QML uses for no selection into nullopt; the getters do the reverse with
// value_or.
std::optional<std::string> selection(const QString& name) {
    return name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString());
}

}  // namespace

void AddTransactionViewModel::start() {
    // The day is read from the clock here; the other fields take the defaults of TransactionForm.
    form_ = TransactionForm{.date = container().clockProvider().today()};
    emit formChanged();
    choices_.bind(container(), this, [this] { emit choicesChanged(); });
    finishLoading({});  // a form: nothing to wait for before it can be filled
}

template <class Field, class Value>
void AddTransactionViewModel::change(Field TransactionForm::*field, Value value) {
    // An equal value emits nothing, so a QML control that writes back what it has just read does
    // not set off another round of updates. Setting the amount to "12" twice emits once.
    if (form_.*field == value) return;
    TransactionForm next = form_;
    next.*field = std::move(value);
    form_ = std::move(next);
    emit formChanged();
}

// The cast goes by number, so Type and TxType must list the same kinds in the same order.
void AddTransactionViewModel::setType(Type type) { change(&TransactionForm::type, static_cast<TxType>(type)); }
void AddTransactionViewModel::setAmount(const QString& text) { change(&TransactionForm::amount, text.toStdString()); }
void AddTransactionViewModel::setDescription(const QString& text) {
    change(&TransactionForm::description, text.toStdString());
}
void AddTransactionViewModel::setCategory(const QString& key) { change(&TransactionForm::category, key.toStdString()); }
void AddTransactionViewModel::setAccount(const QString& name) { change(&TransactionForm::account, selection(name)); }
void AddTransactionViewModel::setCard(const QString& name) { change(&TransactionForm::card, selection(name)); }
void AddTransactionViewModel::setFromAccount(const QString& name) {
    change(&TransactionForm::fromAccount, selection(name));
}
void AddTransactionViewModel::setToAccount(const QString& name) {
    change(&TransactionForm::toAccount, selection(name));
}
void AddTransactionViewModel::setDate(const QDate& date) {
    // An invalid date is ignored and the earlier day stays.
    if (date.isValid()) change(&TransactionForm::date, DateOnly(date.year(), date.month(), date.day()));
}
void AddTransactionViewModel::setInstallments(const QString& text) {
    change(&TransactionForm::installments, text.toStdString());
}
void AddTransactionViewModel::setRecurring(bool recurring) { change(&TransactionForm::recurring, recurring); }
void AddTransactionViewModel::setAutomatic(bool automatic) { change(&TransactionForm::automatic, automatic); }

QString AddTransactionViewModel::dateText() const { return formatFormDate(form_.date); }

bool AddTransactionViewModel::showsAccount() const {
    // A credit payment is in this list and in the card's, so it shows both fields.
    return form_.type == TxType::income || form_.type == TxType::expense || form_.type == TxType::creditPayment;
}

bool AddTransactionViewModel::showsCard() const {
    return form_.type == TxType::creditCharge || form_.type == TxType::creditPayment;
}

bool AddTransactionViewModel::showsRecurring() const {
    return form_.type == TxType::creditCharge || form_.type == TxType::expense;
}

QStringList AddTransactionViewModel::accountNames() const { return choices_.accountNames(); }
QStringList AddTransactionViewModel::cardNames() const { return choices_.cardNames(); }

void AddTransactionViewModel::setSaving(bool saving) {
    if (saving_ == saving) return;
    saving_ = saving;
    emit savingChanged();
}

void AddTransactionViewModel::save() {
    // Checked before the flag is set: without a context no callback would come to clear it.
    if (!context()) return;
    setSaving(true);
    perform(
        [this, form = form_] {
            // Works on the copy captured when save() was called, so typing during the save does
            // not alter what is submitted.
            return submitTransactionForm(container().addTransactionUseCaseProvider(), form,
                                         container().idGeneratorProvider());
        },
        [this](const Unit&) {
            setSaving(false);
            // The whole form starts afresh, type and selections included, with the day read again
            // in case it has changed.
            form_ = TransactionForm{.date = container().clockProvider().today()};
            emit formChanged();
            emit notice(QStringLiteral("Registrado ✓"));
        },
        [this](const QString& message) {
            setSaving(false);
            emit notice(message);
        });
}

}  // namespace lumarest
