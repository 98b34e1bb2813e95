#include "application/ai/tools/tool_registry.h"

#include "application/ai/tools/tool_factories.h"

namespace lumarest {

ToolRegistry buildToolRegistry(const ToolDependencies& d) {
    // One summary use case serves the summary tool and sits inside the budget and comparison tools.
    const GetMonthlySummaryUseCase summary(d.transactions, d.clock);
    return {
        tools::balanceOverview(d),    tools::monthlySummary(d, summary), tools::categorySpend(d),
        tools::recentTransactions(d), tools::debtSummary(d),             tools::recurringCharges(d),
        tools::budgetStatus(d, summary), tools::compareMonths(d, summary), tools::transactionsDetail(d),
        tools::searchTransactions(d),
    };
}

std::shared_ptr<const LlmTool> findTool(const ToolRegistry& registry, std::string_view name) {
    for (const auto& tool : registry)
        if (tool->name() == name) return tool;
    return nullptr;
}

}  // namespace lumarest
