/*
 * Feeds the history screen: start() subscribes to the repository's plan list, and the handler
 * rebuilds the full set of rows from the list it receives, then hands it to the row model. Rows
 * carry finished display text, with amounts and the date already formatted.
 */
#include "presentation/features/installment_history/installment_history_view_model.h"

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "presentation/shared/display_format.h"

namespace lumarest {

// The total is derived from the monthly amount: six instalments of $50.00 read as a total of
// $300.00. A plan without a card keeps its first line, with nothing between the emoji and the dot.
QString installmentHistorySubtitle(const InstallmentHistory& entry) {
    // One arg() call: a card name holding "%2" must stay as typed.
    return QStringLiteral("💳 %1 · %2 cuotas de %3\nTotal: %4 · Último pago: %5")
        .arg(QString::fromStdString(entry.card.value_or(std::string())), QString::number(entry.totalInstallments),
             formatMoney(entry.monthlyAmount), formatMoney(entry.monthlyAmount * entry.totalInstallments),
             formatListDate(entry.finalPaymentDate));
}

void InstallmentHistoryViewModel::start() {
    watch<std::vector<InstallmentHistory>>(binding_, container().installmentHistoryRepositoryProvider().watchAll(),
                                           [this](const std::vector<InstallmentHistory>& entries) {
                                               std::vector<InstallmentPlanRow> rows;
                                               for (const InstallmentHistory& entry : entries)
                                                   rows.push_back({QStringLiteral("✅ ") + QString::fromStdString(entry.description),
                                                                   installmentHistorySubtitle(entry)});
                                               rows_.show(std::move(rows));
                                           },
                                           ListKind::Main);
}

}  // namespace lumarest
