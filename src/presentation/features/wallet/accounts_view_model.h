#pragma once

#include <QVariantList>

#include <string>
#include <unordered_map>
#include <vector>

#include "application/queries/recent_movements_query.h"
#include "domain/entities/account.h"
#include "domain/entities/transaction.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The wallet's accounts tab: the accounts of the chosen owner type with their
// latest movements, the owner counts, and the account operations.
class AccountsViewModel : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY accountsChanged)
    Q_PROPERTY(int ownCount READ ownCount NOTIFY accountsChanged)
    Q_PROPERTY(int thirdCount READ thirdCount NOTIFY accountsChanged)
    // The shared owner filter: false shows the user's own accounts, true third parties'.
    Q_PROPERTY(bool showThird READ showThird WRITE setShowThird NOTIFY accountsChanged)

public:
    explicit AccountsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // One map per account of the filtered owner type, in list order: id, name,
    // color, balanceText ("$12.50"), balanceEdit ("12.50"), third, ownerChip,
    // movements [{ date, description, amountText ("+$5.00" / "-$5.00"), income }].
    QVariantList accounts() const;
    int ownCount() const;
    int thirdCount() const;
    bool showThird() const;
    void setShowThird(bool third);

    // Replaces the balance with the typed amount; a text that is not a number stores nothing (false).
    Q_INVOKABLE bool editBalance(const QString& id, const QString& typed);
    Q_INVOKABLE void setOwner(const QString& id, bool third);
    Q_INVOKABLE void removeAccount(const QString& id);
    // The add-account form: a blank name is refused with a notice; an opening
    // balance that is not a number counts as zero. accountAdded() on success.
    Q_INVOKABLE void addAccount(const QString& name, const QString& openingBalance, bool third, const QString& color);

signals:
    void accountsChanged();
    void accountAdded();

protected:
    void start() override;

private:
    // Queues `change` to the stored account `id`; false when the screen does not list it.
    bool edit(const QString& id, std::function<void(Account&)> change);

    std::vector<Account> accounts_;
    // Up to four newest transactions per account name.
    RecentMovements recent_;
    LiveBinding<std::vector<Account>> accountsBinding_;
    LiveBinding<RecentMovements> recentBinding_;
};

}  // namespace lumarest
