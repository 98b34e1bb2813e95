#pragma once

#include <QStringList>

#include <functional>
#include <vector>

#include "domain/entities/card.h"
#include "domain/entities/recurring_charge.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One card as its tile shows it: its usage, each figure as shown ("$12.50") and
// as offered to its editor ("12.50"), the days ("Día 15") and the recurring
// charges on it (["🔁 Netflix: $12.99", ...]).
struct CardRow : CardUsageRow {
    QString cardId;
    QString limitText;
    QString limitEdit;
    QString spentText;
    QString spentEdit;
    QString nextPaymentText;
    QString nextPaymentEdit;
    int cutoffDay = 0;
    int paymentDueDay = 0;
    QString cutoffText;
    QString paymentDayText;
    QStringList charges;

    static constexpr auto roles() {
        return std::tuple_cat(CardUsageRow::roles(),
                              std::tuple{role("cardId", &CardRow::cardId), role("limitText", &CardRow::limitText),
                                         role("limitEdit", &CardRow::limitEdit), role("spentText", &CardRow::spentText),
                                         role("spentEdit", &CardRow::spentEdit),
                                         role("nextPaymentText", &CardRow::nextPaymentText),
                                         role("nextPaymentEdit", &CardRow::nextPaymentEdit),
                                         role("cutoffDay", &CardRow::cutoffDay),
                                         role("paymentDueDay", &CardRow::paymentDueDay),
                                         role("cutoffText", &CardRow::cutoffText),
                                         role("paymentDayText", &CardRow::paymentDayText),
                                         role("charges", &CardRow::charges)});
    }
    const QString& key() const { return cardId; }
    bool operator==(const CardRow&) const = default;
};

// The wallet's cards tab: each card with its figures, days and the recurring
// charges on it; the card operations and "▶ Simular inicio de mes".
class CardsViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* cards READ cards CONSTANT)
    Q_PROPERTY(bool simulating READ simulating NOTIFY simulatingChanged)
    // The add form's swatches; the first is the default.
    Q_PROPERTY(QStringList colorChoices READ colorChoices CONSTANT)

public:
    enum class AmountField { Limit, MonthlySpent, NextPayment };
    Q_ENUM(AmountField)
    enum class DayField { Cutoff, PaymentDue };
    Q_ENUM(DayField)

    explicit CardsViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // The cards in list order.
    RowListModel<CardRow>* cards() { return &rows_; }
    bool simulating() const { return simulating_; }
    static QStringList colorChoices();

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
    void cardAdded();
    void simulatingChanged();

protected:
    void start() override;

private:
    bool edit(const QString& id, std::function<void(Card&)> change);
    void refreshRows();

    std::vector<Card> cards_;
    std::vector<RecurringCharge> charges_;
    RowListModel<CardRow> rows_;
    bool simulating_ = false;
    LiveBinding<std::vector<Card>> cardsBinding_;
    LiveBinding<std::vector<RecurringCharge>> chargesBinding_;
};

}  // namespace lumarest
