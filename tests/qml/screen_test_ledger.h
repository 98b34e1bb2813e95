/*
 * Lets QML cases fill a ledger and read back what is stored, by passing each call on to a
 * ScreenFixture and converting the strings on the way. reset() has to come first: until then there
 * is no fixture for the other calls to work on. Each reset() replaces the whole ledger and
 * announces the new context, so bindings to it are evaluated again.
 */
#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "presentation/shared/display_format.h"
#include "presentation/shared/form_choices.h"
#include "presentation/shared/screen_context.h"
#include "screen_fixture.h"

namespace lumarest::testing {

// The ledger behind the screens in the QML cases: a fresh file for each case
// (reset()), ways to put data in, and what is stored, to check what the
// screens did. Today is 2025-03-29.
class ScreenTestLedger : public QObject {
    Q_OBJECT
    Q_PROPERTY(lumarest::ScreenContext* context READ context NOTIFY contextChanged)

public:
    // Null until the first reset(). The fixture owns the context, so a pointer kept from before a
    // reset() is no longer valid after it.
    ScreenContext* context() const { return fixture_ ? fixture_->context.get() : nullptr; }

    Q_INVOKABLE void reset() {
        // Destroys the old fixture before the new one is built; the assignment alone would have
        // both alive for a moment.
        fixture_.reset();
        fixture_ = std::make_unique<ScreenFixture>(DateOnly(2025, 3, 29));
        fixture_->seedCategories();
        // Sent last, so whoever reacts to the new context finds the categories already seeded.
        emit contextChanged();
    }
    Q_INVOKABLE void addAccount(const QString& name, double balance,
                                lumarest::AccountOwner::Owner owner = lumarest::AccountOwner::Own) {
        // Any owner value other than Third is stored as own.
        fixture_->addAccount(name.toStdString(), balance,
                             owner == lumarest::AccountOwner::Third ? OwnerType::third : OwnerType::own);
    }
    Q_INVOKABLE void addCard(const QString& name, double limit, double monthlySpent, double nextPayment) {
        fixture_->addCard(name.toStdString(), limit, monthlySpent, nextPayment);
    }
    Q_INVOKABLE void spend(double amount, const QString& category, const QString& account, const QString& description) {
        fixture_->spend(amount, category.toStdString(), account.toStdString(), description.toStdString());
    }
    Q_INVOKABLE void transfer(double amount, const QString& from, const QString& to) {
        // A transfer names its two sides in fromAccount and toAccount and leaves the single
        // account field unset.
        fixture_->record({.type = TxType::transfer, .amount = Money::fromDouble(amount), .description = "transferencia",
                          .category = "transfer", .date = fixture_->clock->today(), .fromAccount = from.toStdString(),
                          .toAccount = to.toStdString()});
    }
    Q_INVOKABLE void setBudget(double dollars) { fixture_->setBudget(dollars); }
    Q_INVOKABLE int transactionCount() { return static_cast<int>(fixture_->transactions().size()); }
    // The newest transaction's description and amount, "" when there is none.
    // "description amount" of every stored transaction, newest first.
    Q_INVOKABLE QStringList transactionLines() {
        QStringList lines;
        for (const Transaction& tx : fixture_->transactions())
            lines << QString::fromStdString(tx.description) + " " + formatMoney(tx.amount);
        return lines;
    }
    Q_INVOKABLE QString balanceOf(const QString& account) {
        const auto found = fixture_->job(
            [&] { return fixture_->c().accountRepositoryProvider().findByIdOrName(account.toStdString()); });
        // An unknown account gives an empty string, while a balance of zero is still formatted, so
        // a case can tell the two apart.
        return found ? formatMoney(found->balance) : QString();
    }

signals:
    void contextChanged();

private:
    std::unique_ptr<ScreenFixture> fixture_;
};

}  // namespace lumarest::testing
