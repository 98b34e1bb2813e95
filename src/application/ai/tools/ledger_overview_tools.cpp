// The tools over the whole ledger: balances, debts, recurring charges, latest transactions.

#include "application/ai/tools/ledger_tool.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_encoding.h"
#include "application/ai/tools/tool_factories.h"
#include "application/ai/tools/tool_schemas.h"
#include "domain/usecases/reports/get_balance_overview_use_case.h"
#include "domain/usecases/reports/get_debt_summary_use_case.h"
#include "domain/usecases/reports/get_recent_transactions_use_case.h"
#include "domain/usecases/reports/get_recurring_charges_use_case.h"

namespace lumarest::tools {

using Json = nlohmann::ordered_json;

// The factories in this file share one pattern: build the use case once, copy it into the closure,
// and let LedgerTool run that closure inside a read job. The closure is mutable so that call() is
// made on a non-const copy. Only the tool's texts and schema are seen by the model; the closure
// decides what is really read.
ToolPtr balanceOverview(const ToolDependencies& d) {
    GetBalanceOverviewUseCase useCase(d.accounts, d.cards);
    return std::make_shared<LedgerTool>(
        "get_balance_overview",
        "Retorna el balance total de las cuentas propias del usuario, junto con el detalle de cada cuenta y tarjeta "
        "de crédito. No tiene parámetros.",
        tool_schemas::object({}), d.worker, [useCase](const Json&) mutable {
            // The outcome and the mapping are handed over separately, so the mapping deals with a
            // plain BalanceOverview and has no failure branch of its own.
            return toolResultOf(useCase.call(), [](const BalanceOverview& overview) {
                // Starting from an explicit array makes a ledger without accounts answer []
                // instead of null, which is what a default-constructed Json would give.
                Json accounts = Json::array();
                for (const auto& account : overview.accounts)
                    accounts.push_back({{"name", account.name}, {"balance", moneyValue(account.balance)}});
                Json cards = Json::array();
                // A braced list of pairs that each start with a string becomes a JSON object, so
                // each card is appended as one object with named fields.
                for (const auto& card : overview.cards)
                    cards.push_back({{"name", card.name},
                                     {"monthly_spent", moneyValue(card.monthlySpent)},
                                     {"limit", moneyValue(card.limit)}});
                // ordered_json keeps insertion order, so the total comes before the details in the
                // encoded reply.
                return Json{{"total_own_balance", moneyValue(overview.totalOwnBalance)},
                            {"accounts", accounts},
                            {"cards", cards}};
            });
        });
}

// Here the arguments matter, so the closure names its parameter; the tools without parameters
// leave theirs unnamed and ignore whatever the model sends.
ToolPtr recentTransactions(const ToolDependencies& d) {
    GetRecentTransactionsUseCase useCase(d.transactions);
    return std::make_shared<LedgerTool>(
        "get_recent_transactions",
        "Retorna las transacciones más recientes del usuario, ordenadas de más reciente a más antigua. Args: { limit?: "
        "number, por defecto 10 }.",
        tool_schemas::object({{"limit", tool_schemas::typed("number")}}), d.worker,
        [useCase](const Json& arguments) mutable {
            // When no limit is obtained, 10 is used, the default that the description promises to
            // the model; the two have to change together. kLimitRange is handed to the argument
            // reader, so the bounds are applied before the use case sees the number.
            const int limit = tool_arguments::integer(arguments, "limit", tool_arguments::kLimitRange).value_or(10);
            return toolResultOf(useCase.call(limit), [](const std::vector<Transaction>& found) {
                Json list = Json::array();
                // The field order is chosen explicitly because it survives into the encoded text.
                for (const auto& t : found) list.push_back(transactionMap(t, TransactionFieldOrder::descriptionFirst));
                // The double braces are needed: one inner pair starting with a string makes the
                // object {"transactions": [...]}, whereas single braces would make a two-element
                // array.
                return Json{{"transactions", list}};
            });
        });
}

// The use case is built over the debt repository alone, so accounts and cards play no part in
// these totals.
ToolPtr debtSummary(const ToolDependencies& d) {
    GetDebtSummaryUseCase useCase(d.debts);
    return std::make_shared<LedgerTool>(
        "get_debt_summary",
        "Retorna el resumen de deudas pendientes: cuánto debe el usuario, cuánto le deben a él, y el detalle de cada "
        "deuda pendiente. No tiene parámetros.",
        tool_schemas::object({}), d.worker, [useCase](const Json&) mutable {
            return toolResultOf(useCase.call(), [](const DebtSummary& summary) {
                Json pending = Json::array();
                // The debt type is sent as a name, not as a number, so the model can read it
                // without a legend; renaming a value changes the reply.
                for (const auto& debt : summary.pendingDebts)
                    pending.push_back({{"name", debt.name},
                                       {"debtor_name", debt.debtorName},
                                       {"amount", moneyValue(debt.amount)},
                                       {"debt_type", nameOf(debt.debtType)}});
                // Both totals are taken from the summary and not added up from the list here, so
                // any change to what counts as owed belongs in the use case.
                return Json{{"total_owed_by_me", moneyValue(summary.totalOwedByMe)},
                            {"total_owed_to_me", moneyValue(summary.totalOwedToMe)},
                            {"pending_debts", pending}};
            });
        });
}

// The description promises active charges, yet nothing is filtered in this function: the selection
// is left to the use case, and each charge it returns is listed.
ToolPtr recurringCharges(const ToolDependencies& d) {
    GetRecurringChargesUseCase useCase(d.recurringCharges);
    return std::make_shared<LedgerTool>(
        "get_recurring_charges",
        "Retorna los cargos recurrentes activos del usuario (fijos y en cuotas), con su monto mensual y si se aplican "
        "automáticamente. No tiene parámetros.",
        tool_schemas::object({}), d.worker, [useCase](const Json&) mutable {
            return toolResultOf(useCase.call(), [](const std::vector<RecurringCharge>& charges) {
                Json list = Json::array();
                // The amount goes through moneyValue like the amounts in the other tools, so the
                // model meets a single money format across replies.
                for (const auto& charge : charges)
                    list.push_back({{"description", charge.description},
                                    {"type", nameOf(charge.type)},
                                    {"monthly_amount", moneyValue(charge.monthlyAmount)},
                                    {"automatic", charge.automatic},
                                    {"category", charge.category}});
                // An empty list still gives {"recurring_charges": []}, which tells the model that
                // there are none.
                return Json{{"recurring_charges", list}};
            });
        });
}

}  // namespace lumarest::tools
