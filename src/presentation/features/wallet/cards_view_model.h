#pragma once

#include <QVariantList>

#include <functional>
#include <vector>

#include "domain/entities/card.h"
#include "domain/entities/recurring_charge.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The wallet's cards tab: each card with its figures, days and the recurring
// charges on it; the card operations and "▶ Simular inicio de mes".
class CardsViewModel : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool simulating READ simulating NOTIFY simulatingChanged)

public:
    enum class AmountField { Limit, MonthlySpent, NextPayment };
    Q_ENUM(AmountField)
    enum class DayField { Cutoff, PaymentDue };
    Q_ENUM(DayField)

    explicit CardsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // One map per card, in list order: id, name, color, limitText/limitEdit,
    // spentText/spentEdit, nextPaymentText/nextPaymentEdit ("$12.50" / "12.50"),
    // usage (what CardUsageTile draws), cutoffDay, paymentDueDay, cutoffText and
    // paymentDayText ("Día 15"), charges (["🔁 Netflix: $12.99", ...]).
    QVariantList cards() const;
    bool simulating() const { return simulating_; }

    // Stores the typed amount in one field; a text that is not a number stores nothing (false).
    Q_INVOKABLE bool editAmount(const QString& id, lumarest::CardsViewModel::AmountField field, const QString& typed);
    // Stores the typed day; a text that is not a whole number stores nothing
    // (false); a day outside 1 to 31 is refused with a notice.
    Q_INVOKABLE bool editDay(const QString& id, lumarest::CardsViewModel::DayField field, const QString& typed);
    Q_INVOKABLE void removeCard(const QString& id);
    // The add-card form: the name, a limit above zero and two days from 1 to 31
    // are required (a notice otherwise). cardAdded() on success.
    Q_INVOKABLE void addCard(const QString& name, const QString& limit, const QString& cutoffDay,
                             const QString& paymentDay, const QString& color);
    // Runs monthly initialisation and shows its outcome as a notice.
    Q_INVOKABLE void simulateMonthStart();

signals:
    void cardsChanged();
    void cardAdded();
    void simulatingChanged();

protected:
    void start() override;

private:
    bool edit(const QString& id, std::function<void(Card&)> change);

    std::vector<Card> cards_;
    std::vector<RecurringCharge> charges_;
    bool simulating_ = false;
    LiveBinding<std::vector<Card>> cardsBinding_;
    LiveBinding<std::vector<RecurringCharge>> chargesBinding_;
};

}  // namespace lumarest
