/*
 * Keeps the last delivered debts and accounts, builds the visible rows and the pending totals from
 * them, and hands each user action to a use case through perform(). The actions do not alter the
 * stored debts themselves; those are replaced only by a delivery of the watched list, which then
 * rebuilds the rows. The choice between active and closed debts is kept in the session, not in
 * this object, so it is read from there each time.
 */
#include "presentation/features/debts/debts_view_model.h"

#include <algorithm>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/typed_input.h"
#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/debts/debt_settlement_use_cases.h"
#include "domain/usecases/debts/toggle_debt_status_use_case.h"
#include "domain/usecases/debts/update_debt_use_case.h"
#include "presentation/shared/display_format.h"
#include "presentation/shared/stored_edit.h"

namespace lumarest {
namespace {

// Two facts pick every text: whether the debt is pending and who owes it. A pending `contra` debt
// offers "pay", a pending debt of the other type "collect"; one that is not pending has both
// settle fields empty and a button to reopen it.
DebtRow debtRow(const Debt& debt) {
    const bool pending = debt.status == DebtStatus::pending;
    const bool owedByMe = debt.debtType == DebtType::contra;
    QString settle;
    QString settleButton;
    if (pending) {
        settle = owedByMe ? QStringLiteral("pay") : QStringLiteral("collect");
        settleButton = owedByMe ? QStringLiteral("💸 Registrar pago") : QStringLiteral("💰 Registrar cobro");
    }
    return {.debtId = QString::fromStdString(debt.id),
            .name = QString::fromStdString(debt.name),
            .statusChip = pending ? QStringLiteral("Pendiente") : QStringLiteral("✓ Pagada"),
            .counterpart = (owedByMe ? QStringLiteral("💳 Debo a: ") : QStringLiteral("💰 Me debe: ")) +
                           QString::fromStdString(debt.debtorName),
            .description = QString::fromStdString(debt.description),
            .amountText = formatMoney(debt.amount),
            .amountEdit = formatPlainAmount(debt.amount),
            .statusButton = pending ? QStringLiteral("✓ Marcar pagada") : QStringLiteral("↶ Reabrir"),
            .settle = settle,
            .settleButton = settleButton};
}

}  // namespace

// The list is stored before refreshRows(), which reads it, and the signal comes last, so the
// getters behind debtsChanged already see the new debts. Accounts feed only the names, so they
// have a separate signal.
void DebtsViewModel::start() {
    watch<std::vector<Debt>>(debtsBinding_, container().debtRepositoryProvider().watchAll(),
                             [this](const std::vector<Debt>& debts) {
                                 debts_ = debts;
                                 refreshRows();
                                 emit debtsChanged();
                             },
                             ListKind::Main);
    watch<std::vector<Account>>(accountsBinding_, container().accountRepositoryProvider().watchAll(),
                                [this](const std::vector<Account>& accounts) {
                                    accounts_ = accounts;
                                    emit accountNamesChanged();
                                },
                                ListKind::Secondary);
}

// Keeps a debt when "is paid" equals the filter: a pending debt gives false, which matches false
// and is listed as active. Call it after either the debts or the filter change.
void DebtsViewModel::refreshRows() {
    const bool closed = showClosed();
    std::vector<DebtRow> rows;
    for (const Debt& debt : debts_)
        if ((debt.status == DebtStatus::paid) == closed) rows.push_back(debtRow(debt));
    rows_.show(std::move(rows));
}

// Sums over all stored debts, not the visible rows, so switching the filter leaves the totals
// alone. Pending debts of 12.50 and 7.50 and a paid one of 30.00, all of one type, give 20.00.
Money DebtsViewModel::pendingTotal(DebtType type) const {
    Money total;
    for (const Debt& debt : debts_)
        if (debt.status == DebtStatus::pending && debt.debtType == type) total = total + debt.amount;
    return total;
}

QString DebtsViewModel::owedByMeText() const { return formatMoney(pendingTotal(DebtType::contra)); }
QString DebtsViewModel::owedToMeText() const { return formatMoney(pendingTotal(DebtType::favor)); }

// context() is tested first so that session() is reached only when there is one; without it the
// active debts are shown.
bool DebtsViewModel::showClosed() const { return context() && session().debtSubTabClosed; }

// The session is written before refreshRows(), which reads the filter back through showClosed().
void DebtsViewModel::setShowClosed(bool closed) {
    if (!context() || closed == showClosed()) return;
    session().debtSubTabClosed = closed;
    refreshRows();
    emit debtsChanged();
}

QString DebtsViewModel::emptyText() const {
    return showClosed() ? QStringLiteral("Sin deudas cerradas") : QStringLiteral("Sin deudas activas");
}

// Names keep the account list's order, repeats included.
QStringList DebtsViewModel::accountNames() const {
    QStringList names;
    for (const Account& account : accounts_) names.append(QString::fromStdString(account.name));
    return names;
}

// Success needs no handler, as the tile changes when the debts list is delivered again.
void DebtsViewModel::toggleStatus(const QString& id) {
    perform([this, id = id.toStdString()] { return container().toggleDebtStatusUseCaseProvider().call(id); },
            [](const Unit&) {});
}

// True means the text was a number, the id was in the list and the edit was handed to perform();
// it says nothing of the outcome. An unknown id gives false as well.
bool DebtsViewModel::editAmount(const QString& id, const QString& typed) {
    const auto amount = parseTypedAmount(typed.toStdString());
    if (!amount || std::ranges::find(debts_, id.toStdString(), &Debt::id) == debts_.end()) return false;
    // Looks the debt up again by id and changes its amount alone, so the other fields come from
    // the repository and not from debts_, which may be older.
    perform([this, id = id.toStdString(), amount = *amount] {
        return saveChangedRow(container().debtRepositoryProvider().findById(id), "Debt", id,
                              [amount](Debt& d) { d.amount = amount; },
                              [this](const Debt& d) { return container().updateDebtUseCaseProvider().call(d); });
    },
            [](const Unit&) {});
    return true;
}

// An id no longer in the list is dropped silently, while an empty account or an amount of zero or
// less raises the notice. Past these tests both `it` and `typed` can be dereferenced.
void DebtsViewModel::settle(const QString& id, const QString& account, const QString& amount) {
    auto it = std::ranges::find(debts_, id.toStdString(), &Debt::id);
    const auto typed = parseTypedAmount(amount.toStdString());
    if (it == debts_.end()) return;
    if (account.isEmpty() || !typed || !typed->isPositive()) {
        emit notice(QStringLiteral("Cuenta y monto válidos requeridos"));
        return;
    }
    const bool pay = it->debtType == DebtType::contra;
    // The job copies the id and amount and keeps no iterator, because a new delivery replaces
    // debts_ and would leave `it` dangling. Pay or collect follows the debt's own type, not
    // anything the caller passes.
    perform(
        [this, pay, debtId = it->id, accountName = account.toStdString(), money = *typed] {
            const IdGenerator& newId = container().idGeneratorProvider();
            return pay ? container().payDebtUseCaseProvider().call(debtId, accountName, money, newId)
                       : container().collectDebtUseCaseProvider().call(debtId, accountName, money, newId);
        },
        [this, id](const Unit&) { emit settled(id); });
}

// Only trims and converts; checks are left to the use case. "  Luz " is sent as "Luz". Directions
// map to the same types debtRow() reads back: owed by me is `contra`, anything else `favor`.
void DebtsViewModel::addDebt(const QString& name, const QString& counterpart, const QString& description,
                             const QString& amount, DebtDirection::Direction direction) {
    AddDebtUseCase::Input input{.name = name.trimmed().toStdString(),
                                .debtorName = counterpart.trimmed().toStdString(),
                                .description = description.trimmed().toStdString(),
                                .amount = parseTypedAmount(amount.toStdString()).value_or(Money()),
                                .debtType = direction == DebtDirection::OwedByMe ? DebtType::contra : DebtType::favor};
    perform([this, input] { return container().addDebtUseCaseProvider().call(input, container().idGeneratorProvider()); },
            [this](const Unit&) { emit debtAdded(); });
}

}  // namespace lumarest
