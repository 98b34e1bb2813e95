/*
 * Exposes one transaction form to QML as properties. The getters convert from form_ on each read,
 * and the form's properties share one signal, so a change to a single field makes bindings read
 * them again, including the flags that tell which inputs to show. Those flags are computed from
 * the form and never stored, so they cannot drift from it. The choosable names and the saving flag
 * have signals of their own, as they change independently of the form.
 */
#pragma once

#include <QDate>
#include <QStringList>

#include "domain/time/clock.h"
#include "domain/usecases/transactions/transaction_form.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/live_accounts_and_cards.h"

namespace lumarest {

// The add-transaction screen's state: the form (each change replaces it with a
// copy in which one field differs), which fields the type shows, the account
// and card names to choose from, and saving, with its outcome as a notice:
// "Registrado ✓" and a fresh form, or the failure's message with the form kept.
class AddTransactionViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Type type READ type WRITE setType NOTIFY formChanged)
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY formChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY formChanged)
    // Names; an empty text is no selection.
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY formChanged)
    Q_PROPERTY(QString card READ card WRITE setCard NOTIFY formChanged)
    Q_PROPERTY(QString fromAccount READ fromAccount WRITE setFromAccount NOTIFY formChanged)
    Q_PROPERTY(QString toAccount READ toAccount WRITE setToAccount NOTIFY formChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY formChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY formChanged)  // dd/MM/yyyy
    Q_PROPERTY(QString installments READ installments WRITE setInstallments NOTIFY formChanged)
    Q_PROPERTY(bool recurring READ recurring WRITE setRecurring NOTIFY formChanged)
    Q_PROPERTY(bool automatic READ automatic WRITE setAutomatic NOTIFY formChanged)

    // Which fields the type shows.
    Q_PROPERTY(bool showsTransferAccounts READ showsTransferAccounts NOTIFY formChanged)
    Q_PROPERTY(bool showsCategory READ showsCategory NOTIFY formChanged)
    Q_PROPERTY(bool showsAccount READ showsAccount NOTIFY formChanged)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY formChanged)
    Q_PROPERTY(bool showsInstallments READ showsInstallments NOTIFY formChanged)
    Q_PROPERTY(bool showsRecurring READ showsRecurring NOTIFY formChanged)
    Q_PROPERTY(bool showsMode READ showsMode NOTIFY formChanged)

    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY choicesChanged)
    Q_PROPERTY(QStringList cardNames READ cardNames NOTIFY choicesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // In the order of the type list.
    enum class Type { Expense, Income, CreditCharge, CreditPayment, Transfer };
    // Lets QML use the enumerators by name. They are cast to and from TxType by number, so adding
    // or moving one here needs the same change there.
    Q_ENUM(Type)

    explicit AddTransactionViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // Refers to the live form: a later setter changes what the caller sees, so copy it to keep a
    // snapshot.
    const TransactionForm& form() const { return form_; }

    Type type() const { return static_cast<Type>(form_.type); }
    // Changes the type alone. A card chosen for a card charge stays in the form after a switch to
    // income, though showsCard() is then false.
    void setType(Type type);
    // The text as typed; nothing is parsed or checked until the form is submitted.
    QString amount() const { return QString::fromStdString(form_.amount); }
    void setAmount(const QString& text);
    QString description() const { return QString::fromStdString(form_.description); }
    void setDescription(const QString& text);
    QString category() const { return QString::fromStdString(form_.category); }
    void setCategory(const QString& key);
    // No selection reads as an empty text, and the setter turns an empty text back into no
    // selection, so writing back a value just read changes nothing.
    QString account() const { return QString::fromStdString(form_.account.value_or("")); }
    void setAccount(const QString& name);
    QString card() const { return QString::fromStdString(form_.card.value_or("")); }
    void setCard(const QString& name);
    QString fromAccount() const { return QString::fromStdString(form_.fromAccount.value_or("")); }
    void setFromAccount(const QString& name);
    QString toAccount() const { return QString::fromStdString(form_.toAccount.value_or("")); }
    void setToAccount(const QString& name);
    QDate date() const { return QDate(form_.date.year(), form_.date.month(), form_.date.day()); }
    // Ignores an invalid date without a signal.
    void setDate(const QDate& date);
    QString dateText() const;
    // Kept as text, so an empty or half-typed count can be held while the user edits.
    QString installments() const { return QString::fromStdString(form_.installments); }
    void setInstallments(const QString& text);
    bool recurring() const { return form_.recurring; }
    void setRecurring(bool recurring);
    bool automatic() const { return form_.automatic; }
    void setAutomatic(bool automatic);

    bool showsTransferAccounts() const { return form_.type == TxType::transfer; }
    // The opposite of showsTransferAccounts(): exactly one of the two is true for a given type.
    bool showsCategory() const { return form_.type != TxType::transfer; }
    bool showsAccount() const;
    bool showsCard() const;
    // Depends on the type alone, so marking a card charge as recurring does not hide the field.
    bool showsInstallments() const { return form_.type == TxType::creditCharge; }
    bool showsRecurring() const;
    // Needs both conditions, because the recurring flag outlives a change of type. A recurring
    // expense shows the mode; switched to transfer it does not, though the flag is still set;
    // switched back, the mode shows again.
    bool showsMode() const { return showsRecurring() && form_.recurring; }

    QStringList accountNames() const;
    QStringList cardNames() const;
    bool saving() const { return saving_; }

    // Submits the form; the outcome arrives as notice(text).
    Q_INVOKABLE void save();

signals:
    void formChanged();
    // Emitted by the callback handed to choices_ in start().
    void choicesChanged();
    void savingChanged();

private:
    // Until this has run, form_ is a default-built form without the clock's day.
    void start() override;
    // Defined in the .cpp file, which is enough while the setters there are its only callers.
    template <class Field, class Value>
    void change(Field TransactionForm::*field, Value value);
    void setSaving(bool saving);

    // Replaced field by field through change(), and whole by start() and a successful save; each
    // path then emits formChanged.
    TransactionForm form_;
    // True from save() until its success or failure callback runs.
    bool saving_ = false;
    // Its callback captures this object; as a member it is destroyed before the QObject base that
    // emits the signal.
    LiveAccountsAndCards choices_;
};

}  // namespace lumarest
