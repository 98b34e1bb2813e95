#pragma once

#include <QStringList>

#include <vector>

#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "domain/entities/recurring_charge.h"
#include "presentation/shared/form_choices.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One charge as it reads: title ("🔁 Netflix"), origin, mode ("Automático" /
// "Manual"), amountLine; a manual one offers "Aplicar ahora".
struct RecurringChargeRow {
    QString chargeId;
    QString title;
    QString origin;
    QString mode;
    QString amountLine;
    bool manual = false;

    static constexpr auto roles() {
        return std::tuple{role("chargeId", &RecurringChargeRow::chargeId), role("title", &RecurringChargeRow::title),
                          role("origin", &RecurringChargeRow::origin), role("mode", &RecurringChargeRow::mode),
                          role("amountLine", &RecurringChargeRow::amountLine),
                          role("manual", &RecurringChargeRow::manual)};
    }
    const QString& key() const { return chargeId; }
    bool operator==(const RecurringChargeRow&) const = default;
};

// The recurring charges screen and its add form: the charges as they read,
// the card and account names the form offers, and the charge operations.
class RecurringChargesViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* charges READ charges CONSTANT)
    Q_PROPERTY(QStringList cardNames READ cardNames NOTIFY namesChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY namesChanged)

public:
    explicit RecurringChargesViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // The charges in list order.
    RowListModel<RecurringChargeRow>* charges() { return &rows_; }
    QStringList cardNames() const;
    QStringList accountNames() const;

    // Posts one occurrence of the charge today; only a refusal is shown.
    Q_INVOKABLE void applyNow(const QString& id);
    Q_INVOKABLE void removeCharge(const QString& id);

    // The add form. `frequency` indexes Mensual, Trimestral, Semestral, Anual;
    // an empty card, account or category means none chosen. The amount must be a
    // number above zero ("Monto inválido") and a category chosen ("Selecciona una
    // categoría"); the use case's refusals are notices too. On success
    // chargeAdded(id, question): `question` is the "¿Registrar … de este mes?"
    // title when no instalment was declared paid, else empty.
    Q_INVOKABLE void addCharge(lumarest::ChargeKind::Kind kind, const QString& description, const QString& category,
                               const QString& monthlyAmount, int frequency, const QString& totalInstallments,
                               const QString& paidInstallments, const QString& card, const QString& account,
                               lumarest::ChargeMode::Mode mode);

signals:
    void namesChanged();
    void chargeAdded(const QString& id, const QString& question);

protected:
    void start() override;

private:
    RowListModel<RecurringChargeRow> rows_;
    std::vector<Card> cards_;
    std::vector<Account> accounts_;
    LiveBinding<std::vector<RecurringCharge>> chargesBinding_;
    LiveBinding<std::vector<Card>> cardsBinding_;
    LiveBinding<std::vector<Account>> accountsBinding_;
};

}  // namespace lumarest
