#pragma once

#include <QVariantList>

#include <vector>

#include "domain/entities/installment_history.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The finished instalment plans, as the history screen reads them.
class InstallmentHistoryViewModel : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    explicit InstallmentHistoryViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // One map per archived plan, in list order: title ("✅ Laptop") and the
    // three-line subtitle (card, count and instalment; total and last payment).
    QVariantList entries() const;

signals:
    void entriesChanged();

protected:
    void start() override;

private:
    std::vector<InstallmentHistory> entries_;
    LiveBinding<std::vector<InstallmentHistory>> binding_;
};

// The subtitle of one archived plan.
QString installmentHistorySubtitle(const InstallmentHistory& entry);

}  // namespace lumarest
