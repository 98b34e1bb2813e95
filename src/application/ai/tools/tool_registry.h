#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "domain/ai/llm_tool.h"

namespace lumarest {

class LedgerWorker;
class Clock;
class TransactionRepository;
class AccountRepository;
class CardRepository;
class DebtRepository;
class RecurringChargeRepository;
class ConfigRepository;

// The ten tools, in the order they are offered to the model and looked up by name.
using ToolRegistry = std::vector<std::shared_ptr<const LlmTool>>;

// What the tools read through. Every reference must outlive the tools.
struct ToolDependencies {
    LedgerWorker& worker;
    TransactionRepository& transactions;
    AccountRepository& accounts;
    CardRepository& cards;
    DebtRepository& debts;
    RecurringChargeRepository& recurringCharges;
    ConfigRepository& config;
    const Clock& clock;
};

ToolRegistry buildToolRegistry(const ToolDependencies& dependencies);

// The first tool named exactly `name`, or null.
std::shared_ptr<const LlmTool> findTool(const ToolRegistry& registry, std::string_view name);

}  // namespace lumarest
