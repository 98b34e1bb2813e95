#pragma once

#include <QStringList>
#include <QVariantList>

#include <vector>

#include "domain/entities/account.h"
#include "domain/entities/debt.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The debts screen: the two pending totals, the active or closed debts with
// what each offers, and the debt operations.
class DebtsViewModel : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList debts READ debts NOTIFY debtsChanged)
    Q_PROPERTY(bool hasDebts READ hasDebts NOTIFY debtsChanged)
    Q_PROPERTY(QString owedByMeText READ owedByMeText NOTIFY debtsChanged)
    Q_PROPERTY(QString owedToMeText READ owedToMeText NOTIFY debtsChanged)
    // The shared filter: false shows active debts, true closed (paid) ones.
    Q_PROPERTY(bool showClosed READ showClosed WRITE setShowClosed NOTIFY debtsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY debtsChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY accountNamesChanged)

public:
    explicit DebtsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // One map per debt of the chosen part, in list order: id, name, statusChip,
    // counterpart, description, amountText ("$12.50"), amountEdit ("12.50"),
    // statusButton ("✓ Marcar pagada" / "↶ Reabrir"), settle ("pay", "collect"
    // or "" when none is offered) and settleButton (its label).
    QVariantList debts() const;
    bool hasDebts() const { return !debts_.empty(); }
    // "Debo": pending debts the user owes; "Me deben": pending debts owed to the user.
    QString owedByMeText() const;
    QString owedToMeText() const;
    bool showClosed() const;
    void setShowClosed(bool closed);
    QString emptyText() const;
    QStringList accountNames() const;

    Q_INVOKABLE void toggleStatus(const QString& id);
    // Stores the typed outstanding amount; a text that is not a number stores
    // nothing (false); a negative amount is refused with a notice.
    Q_INVOKABLE bool editAmount(const QString& id, const QString& typed);
    // The pay or collect panel's "Confirmar": an account and an amount above zero
    // are required ("Cuenta y monto válidos requeridos"). settled(id) on success;
    // a refusal is a notice and the panel stays open.
    Q_INVOKABLE void settle(const QString& id, const QString& account, const QString& amount);
    // The add-debt form; an amount that is not a number is sent as zero, which the
    // operation refuses. debtAdded() on success.
    Q_INVOKABLE void addDebt(const QString& name, const QString& counterpart, const QString& description,
                             const QString& amount, bool owedByMe);

signals:
    void debtsChanged();
    void accountNamesChanged();
    void settled(const QString& id);
    void debtAdded();

protected:
    void start() override;

private:
    Money pendingTotal(DebtType type) const;

    std::vector<Debt> debts_;
    std::vector<Account> accounts_;
    LiveBinding<std::vector<Debt>> debtsBinding_;
    LiveBinding<std::vector<Account>> accountsBinding_;
};

}  // namespace lumarest
