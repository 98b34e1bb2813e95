/*
 * Merges two live streams, the accounts and their latest transactions, into account tiles for the
 * owner type selected in the session. Each delivery is cached, and refreshRows() rebuilds the
 * tiles from both caches, so the streams may arrive in either order. Edits do not touch those
 * caches: they are handed to perform() as jobs, and the tiles change with a later delivery.
 */
#include "presentation/features/wallet/accounts_view_model.h"

#include <algorithm>

#include "application/providers/app_container.h"
#include "domain/entities/default_colors.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/common/typed_input.h"
#include "presentation/shared/color_choices.h"
#include "presentation/shared/display_format.h"
#include "presentation/shared/stored_edit.h"

namespace lumarest {
namespace {

OwnerType ownerTypeOf(AccountOwner::Owner owner) { return owner == AccountOwner::Third ? OwnerType::third : OwnerType::own; }

constexpr std::size_t kRecentMovements = 4;

MovementRow movementRow(const Transaction& tx) {
    const bool income = tx.type == TxType::income;
    // Designated initialisers must keep the order in which MovementRow declares its fields.
    return {.date = formatListDate(tx.date),
            .description = QString::fromStdString(tx.description),
            .amountText = (income ? QStringLiteral("+$") : QStringLiteral("-$")) + formatPlainAmount(tx.amount),
            .income = income};
}

}  // namespace

void AccountsViewModel::start() {
    watch<std::vector<Account>>(accountsBinding_, container().accountRepositoryProvider().watchAll(),
                                [this](const std::vector<Account>& accounts) {
                                    // Stored first, since refreshRows() and the owner counts read
                                    // accounts_; the signal comes last so that bindings see both
                                    // updated.
                                    accounts_ = accounts;
                                    refreshRows();
                                    emit accountsChanged();
                                },
                                ListKind::Main);
    watch<RecentMovements>(recentBinding_,
                           recentMovementsQuery(container().accountRepositoryProvider(),
                                                container().transactionRepositoryProvider(), kRecentMovements),
                           [this](const RecentMovements& recent) {
                               // No accountsChanged here: the counts and the owner filter do not
                               // depend on movements.
                               recent_ = recent;
                               refreshRows();
                           },
                           ListKind::Secondary);
}

void AccountsViewModel::refreshRows() {
    const OwnerType shown = showThird() ? OwnerType::third : OwnerType::own;
    std::vector<AccountRow> rows;
    // Built aside, so that what remains in movements_ after the loop is the lists of accounts no
    // longer shown.
    std::map<QString, std::unique_ptr<RowListModel<MovementRow>>> movements;
    for (const Account& account : accounts_) {
        if (account.ownerType != shown) continue;
        const QString id = QString::fromStdString(account.id);
        // An account that stays listed keeps its model object, so delegates hold a valid pointer
        // and the row's movements field still compares equal.
        auto node = movements_.extract(id);
        auto& list = movements[id];
        list = node ? std::move(node.mapped()) : std::make_unique<RowListModel<MovementRow>>();
        std::vector<MovementRow> recent;
        // Recent movements are keyed by account name, the list models by id; an account without an
        // entry shows an empty list.
        if (auto it = recent_.find(account.name); it != recent_.end())
            for (const Transaction& tx : it->second) recent.push_back(movementRow(tx));
        list->show(std::move(recent));
        const bool third = account.ownerType == OwnerType::third;
        rows.push_back({.accountId = id,
                        .name = QString::fromStdString(account.name),
                        .accountColor = QString::fromStdString(account.color),
                        .balanceText = formatMoney(account.balance),
                        .balanceEdit = formatPlainAmount(account.balance),
                        .third = third,
                        .ownerChip = third ? QStringLiteral("Cuenta de terceros") : QStringLiteral("Cuenta propia"),
                        .movements = list.get()});
    }
    // Must come before the old lists are given up, because the rows shown until now still point at
    // them.
    rows_.show(std::move(rows));
    // The lists of accounts no longer shown go once the delegates reading them have.
    for (auto& [id, gone] : movements_) gone.release()->deleteLater();
    // The released entries hold null by now, so this assignment destroys no model that is waiting
    // for deleteLater.
    movements_ = std::move(movements);
}

QStringList AccountsViewModel::colorChoices() { return lumarest::colorChoices(kAccountColorChoices); }

int AccountsViewModel::ownCount() const {
    // Counts from accounts_ rather than rows_, which holds just the owner type on display.
    return static_cast<int>(std::ranges::count(accounts_, OwnerType::own, &Account::ownerType));
}

int AccountsViewModel::thirdCount() const {
    return static_cast<int>(std::ranges::count(accounts_, OwnerType::third, &Account::ownerType));
}

// The choice lives in the session, not in this object; without a context it reads as false.
bool AccountsViewModel::showThird() const { return context() && session().accountSubTab == OwnerType::third; }

void AccountsViewModel::setShowThird(bool third) {
    if (!context() || third == showThird()) return;
    session().accountSubTab = third ? OwnerType::third : OwnerType::own;
    refreshRows();
    // showThird shares this signal with the counts, so it must be raised even though neither count
    // changed.
    emit accountsChanged();
}

bool AccountsViewModel::edit(const QString& id, std::function<void(Account&)> change) {
    // Checks the cached list first; a result of true therefore means the change was handed over,
    // not that it was saved.
    if (std::ranges::find(accounts_, id.toStdString(), &Account::id) == accounts_.end()) return false;
    perform([this, id = id.toStdString(), change = std::move(change)] {
        // Works on the account looked up when the job runs, not on the cached copy, so fields that
        // the change leaves alone keep their stored values.
        return saveChangedRow(container().accountRepositoryProvider().findByIdOrName(id), "Account", id, change,
                              [this](const Account& a) { return container().updateAccountUseCaseProvider().call(a); });
    },
            [](const Unit&) {});
    return true;
}

bool AccountsViewModel::editBalance(const QString& id, const QString& typed) {
    const auto balance = parseTypedAmount(typed.toStdString());
    // False covers both an unreadable amount and an unlisted id; with "abc" the test stops before
    // edit() is called.
    return balance && edit(id, [balance = *balance](Account& a) { a.balance = balance; });
}

void AccountsViewModel::setOwner(const QString& id, AccountOwner::Owner owner) {
    edit(id, [owner](Account& a) { a.ownerType = ownerTypeOf(owner); });
}

void AccountsViewModel::removeAccount(const QString& id) {
    // Unlike edit(), this does not consult accounts_ first, so an id that is not listed still
    // reaches the use case.
    perform([this, id = id.toStdString()] { return container().removeAccountUseCaseProvider().call(id); },
            [](const Unit&) {});
}

void AccountsViewModel::addAccount(const QString& name, const QString& openingBalance, AccountOwner::Owner owner,
                                   const QString& color) {
    // Spaces alone count as blank, and the trimmed text is what gets stored: " Banco " becomes
    // "Banco".
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        emit notice(QStringLiteral("El nombre es requerido"));
        return;
    }
    AddAccountUseCase::Input input{.name = trimmed.toStdString(),
                                   .balance = parseTypedAmount(openingBalance.toStdString()).value_or(Money()),
                                   .color = color.toStdString(),
                                   .ownerType = ownerTypeOf(owner)};
    // The input is copied into the job, so it does not depend on this method's locals;
    // accountAdded waits for the result.
    perform([this, input] { return container().addAccountUseCaseProvider().call(input, container().idGeneratorProvider()); },
            [this](const Unit&) { emit accountAdded(); });
}

}  // namespace lumarest
