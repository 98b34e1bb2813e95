#pragma once

#include <QString>

#include <optional>
#include <string>

#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The budget screen: the stored monthly budget, read once when the screen
// opens, and its saving.
class BudgetViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The stored budget in dollars ("1500.00"), empty when none is stored; set once.
    Q_PROPERTY(QString storedBudget READ storedBudget NOTIFY storedBudgetRead)

public:
    explicit BudgetViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    QString storedBudget() const { return storedBudget_; }

    // A number of dollars, zero or more, is stored in cents and the dashboard's
    // budget status recomputed ("Presupuesto guardado"); anything else is
    // refused ("Presupuesto inválido") and stores nothing.
    Q_INVOKABLE void save(const QString& typed);

signals:
    void storedBudgetRead();

protected:
    void start() override;

private:
    QString storedBudget_;
};

// The field's text for a stored `monthly_budget` value: "1500.00" for "150000";
// empty when absent or not a whole number of cents.
QString budgetFieldText(const std::optional<std::string>& stored);

}  // namespace lumarest
