// The tools over one month (or two): summary, category spend, budget, comparison, detail.

#include "application/ai/tools/ledger_tool.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_encoding.h"
#include "application/ai/tools/tool_factories.h"
#include "application/ai/tools/tool_schemas.h"
#include "domain/failures/domain_failure.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/reports/compare_months_use_case.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/get_category_spend_use_case.h"
#include "domain/usecases/reports/get_transactions_detail_use_case.h"

namespace lumarest::tools {

using Json = nlohmann::ordered_json;

// The summary use case comes in by reference and is copied into the closure, so the tool does not
// depend on how long the caller's object lives.
ToolPtr monthlySummary(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary) {
    return std::make_shared<LedgerTool>(
        "get_monthly_summary",
        "Retorna el resumen financiero de un mes: ingresos, gastos, balance y desglose por categoría. Args: { month?: "
        "string en formato YYYY-MM, si se omite usa el mes actual }.",
        tool_schemas::object({{"month", tool_schemas::monthArgument()}}), d.worker,
        [useCase = summary](const Json& arguments) mutable {
            // The month stays optional: when the model leaves it out, the empty value is passed on
            // and the choice of month is left to the use case. Parsing happens inside the job, so
            // an exception thrown by it reaches the caller through LedgerTool::execute.
            const auto month = tool_arguments::month(arguments, "month");
            return toolResultOf(useCase.call(month), [](const MonthlySummary& s) {
                // An explicit object makes a month without category totals answer {} rather than
                // null.
                Json byCategory = Json::object();
                // Categories become keys in the order the use case lists them. A key can hold one
                // amount, so the list must have one total per category; with a repeated name the
                // later amount would replace the earlier one.
                for (const auto& total : s.byCategory) byCategory[total.category] = moneyValue(total.amount);
                // monthTotalsMap also serves compare_months. The breakdown is added to this copy
                // alone, which keeps the comparison reply short.
                Json map = monthTotalsMap(s);
                map["by_category"] = byCategory;
                return map;
            });
        });
}

// The clock is handed to the use case instead of being read here, so the tool itself never works
// out a date.
ToolPtr categorySpend(const ToolDependencies& d) {
    GetCategorySpendUseCase useCase(d.transactions, d.clock);
    return std::make_shared<LedgerTool>(
        "get_category_spend",
        "Retorna el gasto total en una categoría durante un mes. Args: { category: string requerido, month?: string "
        "en formato YYYY-MM, si se omite usa el mes actual }.",
        tool_schemas::object({{"category", tool_schemas::typed("string")}, {"month", tool_schemas::monthArgument()}},
                             {"category"}),
        d.worker, [useCase](const Json& arguments) mutable {
            const auto category = tool_arguments::text(arguments, "category");
            // The schema's required list only informs the model, so the category is checked again
            // here. The null test must come first, because isBlank dereferences the value. A
            // category of "  " is refused like a missing one, and the refusal is returned as an
            // error result that the model can read, not thrown.
            if (!category || isBlank(*category))
                return ToolResult::error(DomainFailure::requiredField("category").message());
            // Read after the category check, so a call with both arguments wrong reports the
            // category first.
            const auto month = tool_arguments::month(arguments, "month");
            return toolResultOf(useCase.call(*category, month), [](const CategorySpend& spend) {
                // Category and month are taken from the result, not from the arguments, so the
                // reply names the month that was used even when the model gave none.
                return Json{{"category", spend.category}, {"month", spend.month}, {"amount", moneyValue(spend.amount)}};
            });
        });
}

// The budget use case is built on the monthly summary use case, so what counts as spending in a
// month is defined in one place for both tools.
ToolPtr budgetStatus(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary) {
    GetBudgetStatusUseCase useCase(d.config, summary);
    return std::make_shared<LedgerTool>(
        "get_budget_status",
        "Retorna el estado del presupuesto mensual de gastos: presupuesto configurado, gasto del mes, porcentaje "
        "usado y si está excedido. Args: { month?: string en formato YYYY-MM, si se omite usa el mes actual }.",
        tool_schemas::object({{"month", tool_schemas::monthArgument()}}), d.worker,
        [useCase](const Json& arguments) mutable {
            const auto month = tool_arguments::month(arguments, "month");
            return toolResultOf(useCase.call(month), [](const BudgetStatus& status) {
                // Budget and spending are converted with moneyValue, but the percentage is passed
                // as it is, since it is not an amount of money.
                return Json{{"budget", moneyValue(status.budget)},
                            {"spent", moneyValue(status.spent)},
                            {"percent_used", status.percentUsed},
                            {"is_over_budget", status.isOverBudget}};
            });
        });
}

// This tool has no default month: both are marked as required in the schema, and the closure
// checks them again before use.
ToolPtr compareMonths(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary) {
    CompareMonthsUseCase useCase(summary);
    return std::make_shared<LedgerTool>(
        "compare_months",
        "Compara el gasto de dos meses e indica la diferencia absoluta y porcentual. Args: { month_a: string YYYY-MM "
        "(requerido, mes actual), month_b: string YYYY-MM (requerido, mes a comparar) }.",
        tool_schemas::object({{"month_a", tool_schemas::monthArgument()}, {"month_b", tool_schemas::monthArgument()}},
                             {"month_a", "month_b"}),
        d.worker, [useCase](const Json& arguments) mutable {
            // month_a is the current month and month_b the one it is compared with. The order must
            // be kept in the call below, since both have the same type and a swap would compile
            // without complaint.
            const auto current = tool_arguments::month(arguments, "month_a");
            const auto previous = tool_arguments::month(arguments, "month_b");
            // Both values are dereferenced next, so this test has to come first. Arguments with
            // just month_a set to "2024-05" end here with an error result, and no month is read.
            if (!current || !previous) return ToolResult::error("month_a y month_b son requeridos");
            return toolResultOf(useCase.call(*current, *previous), [](const MonthComparison& comparison) {
                // Each side carries its month totals without a category breakdown, followed by the
                // differences as the use case computed them.
                return Json{{"current", monthTotalsMap(comparison.current)},
                            {"previous", monthTotalsMap(comparison.previous)},
                            {"expense_diff", moneyValue(comparison.expenseDiff)},
                            {"expense_diff_percent", comparison.expenseDiffPercent}};
            });
        });
}

// The system prompts refer to this tool by name as the choice for questions that fit no other, so
// renaming it means changing those texts as well.
ToolPtr transactionsDetail(const ToolDependencies& d) {
    GetTransactionsDetailUseCase useCase(d.transactions, d.clock);
    return std::make_shared<LedgerTool>(
        "get_transactions_detail",
        "Retorna TODAS las transacciones detalladas de un mes (tipo, monto, categoría, descripción, fecha) sin ningún "
        "cálculo ni agrupación previa. Úsala para preguntas abiertas o interpretativas que no calzan exactamente con "
        "otra tool más específica del catálogo — por ejemplo, detectar patrones de gasto, hábitos, gastos pequeños "
        "recurrentes (\"gastos hormiga\"), anomalías, o cualquier análisis que requiera examinar transacciones "
        "individuales en vez de un total ya calculado. Analiza tú mismo los datos retornados; nunca inventes "
        "transacciones, montos o patrones que no estén en este resultado. Args: { month?: string YYYY-MM }.",
        tool_schemas::object({{"month", tool_schemas::monthArgument()}}), d.worker,
        [useCase](const Json& arguments) mutable {
            const auto month = tool_arguments::month(arguments, "month");
            // transactionsDetailMap is a named function that already has the shape toolResultOf
            // needs, so it is passed directly where the other tools here write a lambda.
            return toolResultOf(useCase.call(month), transactionsDetailMap);
        });
}

}  // namespace lumarest::tools
