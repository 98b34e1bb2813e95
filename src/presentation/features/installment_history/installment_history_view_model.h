#pragma once

#include <vector>

#include "domain/entities/installment_history.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One archived plan: title ("✅ Laptop") and the three-line subtitle (card,
// count and instalment; total and last payment).
struct InstallmentPlanRow {
    QString title;
    QString subtitle;

    static constexpr auto roles() {
        return std::tuple{role("title", &InstallmentPlanRow::title), role("subtitle", &InstallmentPlanRow::subtitle)};
    }
    bool operator==(const InstallmentPlanRow&) const = default;
};

// The finished instalment plans, as the history screen reads them.
class InstallmentHistoryViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* entries READ entries CONSTANT)

public:
    explicit InstallmentHistoryViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // The archived plans in list order.
    RowListModel<InstallmentPlanRow>* entries() { return &rows_; }

protected:
    void start() override;

private:
    RowListModel<InstallmentPlanRow> rows_;
    LiveBinding<std::vector<InstallmentHistory>> binding_;
};

// The subtitle of one archived plan.
QString installmentHistorySubtitle(const InstallmentHistory& entry);

}  // namespace lumarest
