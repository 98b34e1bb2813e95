#pragma once

#include <QStringList>

#include <vector>

#include "domain/entities/account.h"
#include "domain/entities/debt.h"
#include "presentation/shared/form_choices.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One debt as its tile shows it: statusChip, counterpart, amountText ("$12.50"),
// amountEdit ("12.50"), statusButton ("✓ Marcar pagada" / "↶ Reabrir"), settle
// ("pay", "collect" or "" when none is offered) and settleButton (its label).
struct DebtRow {
    QString debtId;
    QString name;
    QString statusChip;
    QString counterpart;
    QString description;
    QString amountText;
    QString amountEdit;
    QString statusButton;
    QString settle;
    QString settleButton;

    static constexpr auto roles() {
        return std::tuple{role("debtId", &DebtRow::debtId), role("name", &DebtRow::name),
                          role("statusChip", &DebtRow::statusChip), role("counterpart", &DebtRow::counterpart),
                          role("description", &DebtRow::description), role("amountText", &DebtRow::amountText),
                          role("amountEdit", &DebtRow::amountEdit), role("statusButton", &DebtRow::statusButton),
                          role("settle", &DebtRow::settle), role("settleButton", &DebtRow::settleButton)};
    }
    const QString& key() const { return debtId; }
    bool operator==(const DebtRow&) const = default;
};

// The debts screen: the two pending totals, the active or closed debts with
// what each offers, and the debt operations.
class DebtsViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* debts READ debts CONSTANT)
    Q_PROPERTY(bool hasDebts READ hasDebts NOTIFY debtsChanged)
    Q_PROPERTY(QString owedByMeText READ owedByMeText NOTIFY debtsChanged)
    Q_PROPERTY(QString owedToMeText READ owedToMeText NOTIFY debtsChanged)
    // The shared filter: false shows active debts, true closed (paid) ones.
    Q_PROPERTY(bool showClosed READ showClosed WRITE setShowClosed NOTIFY debtsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY debtsChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY accountNamesChanged)

public:
    explicit DebtsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // The debts of the chosen part, in list order.
    RowListModel<DebtRow>* debts() { return &rows_; }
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
                             const QString& amount, lumarest::DebtDirection::Direction direction);

signals:
    void debtsChanged();
    void accountNamesChanged();
    void settled(const QString& id);
    void debtAdded();

protected:
    void start() override;

private:
    Money pendingTotal(DebtType type) const;
    void refreshRows();

    std::vector<Debt> debts_;
    std::vector<Account> accounts_;
    RowListModel<DebtRow> rows_;
    LiveBinding<std::vector<Debt>> debtsBinding_;
    LiveBinding<std::vector<Account>> accountsBinding_;
};

}  // namespace lumarest
