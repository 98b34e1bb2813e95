#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "application/queries/recent_movements_query.h"
#include "domain/entities/account.h"
#include "domain/entities/transaction.h"
#include "presentation/shared/form_choices.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One of an account's latest movements: its date, description and amountText
// ("+$5.00" / "-$5.00").
struct MovementRow {
    QString date;
    QString description;
    QString amountText;
    bool income = false;

    static constexpr auto roles() {
        return std::tuple{role("date", &MovementRow::date), role("description", &MovementRow::description),
                          role("amountText", &MovementRow::amountText), role("income", &MovementRow::income)};
    }
    bool operator==(const MovementRow&) const = default;
};

// One account as its tile shows it: balanceText ("$12.50"), balanceEdit
// ("12.50"), the owner chip and the account's own list of latest movements.
struct AccountRow {
    QString accountId;
    QString name;
    QString accountColor;
    QString balanceText;
    QString balanceEdit;
    bool third = false;
    QString ownerChip;
    RowModel* movements = nullptr;

    static constexpr auto roles() {
        return std::tuple{role("accountId", &AccountRow::accountId), role("name", &AccountRow::name),
                          role("accountColor", &AccountRow::accountColor), role("balanceText", &AccountRow::balanceText),
                          role("balanceEdit", &AccountRow::balanceEdit), role("third", &AccountRow::third),
                          role("ownerChip", &AccountRow::ownerChip), role("movements", &AccountRow::movements)};
    }
    const QString& key() const { return accountId; }
    bool operator==(const AccountRow&) const = default;
};

// The wallet's accounts tab: the accounts of the chosen owner type with their
// latest movements, the owner counts, and the account operations.
class AccountsViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* accounts READ accounts CONSTANT)
    Q_PROPERTY(int ownCount READ ownCount NOTIFY accountsChanged)
    Q_PROPERTY(int thirdCount READ thirdCount NOTIFY accountsChanged)
    // The shared owner filter: false shows the user's own accounts, true third parties'.
    Q_PROPERTY(bool showThird READ showThird WRITE setShowThird NOTIFY accountsChanged)
    // The add form's swatches; the first is the default.
    Q_PROPERTY(QStringList colorChoices READ colorChoices CONSTANT)

public:
    explicit AccountsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // The accounts of the filtered owner type, in list order.
    RowListModel<AccountRow>* accounts() { return &rows_; }
    int ownCount() const;
    int thirdCount() const;
    bool showThird() const;
    void setShowThird(bool third);
    static QStringList colorChoices();

    // Replaces the balance with the typed amount; a text that is not a number stores nothing (false).
    Q_INVOKABLE bool editBalance(const QString& id, const QString& typed);
    Q_INVOKABLE void setOwner(const QString& id, lumarest::AccountOwner::Owner owner);
    Q_INVOKABLE void removeAccount(const QString& id);
    // The add-account form: a blank name is refused with a notice; an opening
    // balance that is not a number counts as zero. accountAdded() on success.
    Q_INVOKABLE void addAccount(const QString& name, const QString& openingBalance, lumarest::AccountOwner::Owner owner,
                                const QString& color);

signals:
    void accountsChanged();
    void accountAdded();

protected:
    void start() override;

private:
    // Queues `change` to the stored account `id`; false when the screen does not list it.
    bool edit(const QString& id, std::function<void(Account&)> change);
    void refreshRows();

    std::vector<Account> accounts_;
    // Up to four newest transactions per account name.
    RecentMovements recent_;
    RowListModel<AccountRow> rows_;
    // The movements of each listed account, by account id.
    std::map<QString, std::unique_ptr<RowListModel<MovementRow>>> movements_;
    LiveBinding<std::vector<Account>> accountsBinding_;
    LiveBinding<RecentMovements> recentBinding_;
};

}  // namespace lumarest
