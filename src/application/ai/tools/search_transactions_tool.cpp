/*
 * Builds the tool through which the model searches the ledger by free text, type and dates. The
 * factory pairs a schema, which tells the model what it may send, with a handler that reads each
 * argument itself, fills one request and passes it to the search use case. The readers in
 * tool_arguments throw on unusable values, while an unknown type comes back as an error result.
 * The use case's value or failure becomes the tool's result in toolResultOf.
 */
#include "application/ai/tools/ledger_tool.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_encoding.h"
#include "application/ai/tools/tool_factories.h"
#include "application/ai/tools/tool_schemas.h"
#include "domain/usecases/reports/search_transactions_use_case.h"

namespace lumarest::tools {

using Json = nlohmann::ordered_json;

ToolPtr searchTransactions(const ToolDependencies& d) {
    // The handler below captures a copy of this object, so the local may end with the factory;
    // d.transactions and d.clock must still outlive the tool.
    SearchTransactionsUseCase useCase(d.transactions, d.clock);
    Json typeArgument{{"type", "string"}, {"enum", EnumNames<TxType>::kNames}};
    return std::make_shared<LedgerTool>(
        "search_transactions",
        "Busca transacciones por texto libre (coincide con descripción O categoría, ej. \"gasolina\", \"arena para "
        "gatos\") en un rango de fechas, con orden y límite opcionales. Es la tool correcta para preguntas del tipo "
        "\"cuánto gasté en X en los últimos N meses\", \"cuánto gasté en X en <mes> de <año>\", o \"top N gastos de "
        "los últimos N meses\" (para \"top gastos\" usar type=expense y sort_by_amount_desc=true junto con limit). "
        "Args: { query?: string, date_from?: string YYYY-MM-DD, date_to?: string YYYY-MM-DD, months_back?: number "
        "(ventana de los últimos N meses hasta hoy, ignorado si date_from/date_to vienen explícitos), type?: string "
        "(expense|income|creditCharge|creditPayment|transfer — \"expense\" incluye compras con tarjeta de crédito, "
        "igual que en el resto de las herramientas de este catálogo; usa \"creditCharge\" explícitamente solo si "
        "quieres ver ÚNICAMENTE cargos de tarjeta, excluyendo efectivo/débito), sort_by_amount_desc?: boolean, "
        "limit?: number }.",
        tool_schemas::object({{"query", tool_schemas::typed("string")},
                              {"date_from", tool_schemas::dateArgument()},
                              {"date_to", tool_schemas::dateArgument()},
                              {"months_back", tool_schemas::typed("number")},
                              {"type", typeArgument},
                              {"sort_by_amount_desc", tool_schemas::typed("boolean")},
                              {"limit", tool_schemas::typed("number")}}),
        d.worker, [useCase](const Json& arguments) mutable {
            // The dates are read as texts first, so an unknown type is reported before a malformed date.
            tool_arguments::text(arguments, "date_from");
            // Only the check counts here, as the results are dropped. A date_from of 5 throws
            // before the type is looked at, while any text passes and is judged as a date further
            // down.
            tool_arguments::text(arguments, "date_to");
            const auto typeName = tool_arguments::text(arguments, "type");
            std::optional<TxType> type;
            if (typeName) {
                type = enumFromName<TxType>(*typeName);
                // An absent type leaves the filter empty, whereas a text that names no TxType ends
                // the call, so a misspelt filter is not taken for no filter.
                if (!type) return ToolResult::error("type inválido: " + *typeName);
            }
            SearchTransactionsRequest request;
            request.query = tool_arguments::text(arguments, "query");
            request.dateFrom = tool_arguments::date(arguments, "date_from");
            request.dateTo = tool_arguments::date(arguments, "date_to");
            // Fractions are cut before the range check: 2.9 becomes 2, and 120001 throws. Explicit
            // dates may arrive together with months_back; all three are passed on, and this
            // handler does not choose between them.
            request.monthsBack = tool_arguments::integer(arguments, "months_back", tool_arguments::kMonthsBackRange);
            request.sortByAmountDesc = tool_arguments::flag(arguments, "sort_by_amount_desc");
            request.limit = tool_arguments::integer(arguments, "limit", tool_arguments::kLimitRange);
            request.type = type;
            return toolResultOf(useCase.call(request), transactionsDetailMap);
        });
}

}  // namespace lumarest::tools
