// Each assistant tool's run, as the orchestrator makes it (one read job on the
// ledger worker, result text included), on the generated ledger of 100,000
// transactions with today on its last day.

#include <benchmark/benchmark.h>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_registry.h"
#include "application/ai/tools/tool_result_text.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "open_ledger.h"

namespace lumarest::bench {
namespace {

void runTool(benchmark::State& state, const char* name, const char* arguments) {
    OpenLedger ledger;
    auto& c = ledger.container();
    ledger.worker().run([&] { c.configRepositoryProvider().set(std::string(kMonthlyBudgetKey), "250000"); });
    const auto tool = findTool(toolRegistryFor(c), name);
    const auto parsed = nlohmann::ordered_json::parse(arguments);
    std::size_t length = 0;
    for (auto _ : state) length = toolResultText(tool->execute(parsed)).size();
    state.counters["text_bytes"] = static_cast<double>(length);
}

#define TOOL_BENCHMARK(label, name, arguments)                                         \
    BENCHMARK_CAPTURE(runTool, label, name, arguments)                                 \
        ->MeasureProcessCPUTime()                                                      \
        ->UseRealTime()                                                                \
        ->Unit(benchmark::kMillisecond)

TOOL_BENCHMARK(balance_overview, "get_balance_overview", "{}");
TOOL_BENCHMARK(monthly_summary, "get_monthly_summary", "{}");
TOOL_BENCHMARK(category_spend, "get_category_spend", R"({"category": "food"})");
TOOL_BENCHMARK(recent_transactions, "get_recent_transactions", "{}");
TOOL_BENCHMARK(debt_summary, "get_debt_summary", "{}");
TOOL_BENCHMARK(recurring_charges, "get_recurring_charges", "{}");
TOOL_BENCHMARK(budget_status, "get_budget_status", "{}");
TOOL_BENCHMARK(compare_months, "compare_months", R"({"month_a": "2026-12", "month_b": "2026-11"})");
TOOL_BENCHMARK(transactions_detail, "get_transactions_detail", R"({"month": "2026-11"})");
// The router's default search: no filter, the newest 300 of the whole ledger.
TOOL_BENCHMARK(search_unfiltered, "search_transactions", "{}");
TOOL_BENCHMARK(search_cafe_three_months, "search_transactions", R"({"query": "cafe", "months_back": 3})");
// A word in no description: every row is tested.
TOOL_BENCHMARK(search_absent_word, "search_transactions", R"({"query": "hotel"})");
// Shorter than a trigram: "ca" is in a third of the rows, "xi" (Taxi) in one row of fifteen,
// too few among the newest rows, so its rows come from the index's vocabulary.
TOOL_BENCHMARK(search_short_common, "search_transactions", R"({"query": "ca"})");
TOOL_BENCHMARK(search_short_rare, "search_transactions", R"({"query": "xi"})");
TOOL_BENCHMARK(search_short_rare_by_amount, "search_transactions", R"({"query": "xi", "sort_by_amount_desc": true})");
TOOL_BENCHMARK(search_top_expenses, "search_transactions",
               R"({"type": "expense", "sort_by_amount_desc": true, "limit": 5, "months_back": 12})");

}  // namespace
}  // namespace lumarest::bench
