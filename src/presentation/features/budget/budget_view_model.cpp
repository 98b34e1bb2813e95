/*
 * Shows the stored monthly budget as dollars and writes a typed amount back as whole cents. Both
 * the read and the write go through calls(), whose second function receives either the result or
 * an error. start() fills the stored text once; save() leaves that text alone and, after a
 * successful write, invalidates the budget status so that it is computed again.
 */
#include "presentation/features/budget/budget_view_model.h"

#include <charconv>

#include "application/providers/app_container.h"
#include "application/reports/derived_value.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/typed_input.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/records/month_records.h"
#include "presentation/shared/display_format.h"

namespace lumarest {

QString budgetFieldText(const std::optional<std::string>& stored) {
    if (!stored) return {};
    std::string_view text = *stored;
    // std::from_chars takes a minus sign but no plus, so "+150000" must lose its sign to be read
    // as 150000.
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int64_t cents = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cents);
    // The number must use up the whole text: "1500.5" stops at the dot and gives an empty field,
    // as does a value beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return formatPlainAmount(Money(cents));
}

void BudgetViewModel::start() {
    calls().call([this] { return container().configRepositoryProvider().get(std::string(kMonthlyBudgetKey)); },
                 [this](CallOutcome<std::optional<std::string>> outcome) {
                     if (const auto* stored = std::get_if<std::optional<std::string>>(&outcome)) {
                         storedBudget_ = budgetFieldText(*stored);
                         emit storedBudgetRead();
                     }
                     // An unreadable setting leaves the field empty, as with no budget.
                     finishLoading({});
                 });
}

void BudgetViewModel::save(const QString& typed) {
    const std::string text = typed.trimmed().toStdString();
    const auto dollars = parseTypedDecimal(text);
    const auto amount = parseTypedAmount(text);
    // The sign is tested on the decimal and the cents come from the amount, so a text has to pass
    // both parsers before anything is written.
    if (!dollars || *dollars < 0 || !amount) {
        emit notice(QStringLiteral("Presupuesto inválido"));
        return;
    }
    calls().call(
        [this, cents = amount->cents()] {
            container().configRepositoryProvider().set(std::string(kMonthlyBudgetKey), std::to_string(cents));
        },
        [this](CallOutcome<std::monostate> outcome) {
            if (const auto* error = std::get_if<QString>(&outcome)) {
                emit notice(*error);
                return;
            }
            // Invalidated only once the write has succeeded; a failed write returns above with its
            // error as the notice.
            container().budgetStatusProvider().invalidate();
            emit notice(QStringLiteral("Presupuesto guardado"));
        });
}

}  // namespace lumarest
