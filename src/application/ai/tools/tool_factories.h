/*
 * Declares the factories that turn the shared dependencies into finished tools, each handed out as
 * a shared pointer to a const LlmTool.
 */
#pragma once

// One factory per tool; buildToolRegistry puts them in order.

#include <memory>

#include "application/ai/tools/tool_registry.h"
#include "domain/usecases/reports/get_monthly_summary_use_case.h"

namespace lumarest::tools {

using ToolPtr = std::shared_ptr<const LlmTool>;

ToolPtr balanceOverview(const ToolDependencies& d);
// The summary use case is a local of buildToolRegistry, so a tool that needs it later must hold a
// copy, not this reference.
ToolPtr monthlySummary(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary);
ToolPtr categorySpend(const ToolDependencies& d);
ToolPtr recentTransactions(const ToolDependencies& d);
ToolPtr debtSummary(const ToolDependencies& d);
ToolPtr recurringCharges(const ToolDependencies& d);
ToolPtr budgetStatus(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary);
ToolPtr compareMonths(const ToolDependencies& d, const GetMonthlySummaryUseCase& summary);
ToolPtr transactionsDetail(const ToolDependencies& d);
ToolPtr searchTransactions(const ToolDependencies& d);

}  // namespace lumarest::tools
