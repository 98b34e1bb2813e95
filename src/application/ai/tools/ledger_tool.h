#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/ai/llm_tool.h"

namespace lumarest {

class LedgerWorker;

// A tool answered by one read job on the ledger worker: `run` reads the
// arguments and calls its report use case inside that job. execute() blocks
// until the job is done and rethrows what the job threw.
class LedgerTool final : public LlmTool {
public:
    using Run = std::function<ToolResult(const nlohmann::ordered_json& arguments)>;

    LedgerTool(std::string name, std::string description, nlohmann::ordered_json parametersSchema,
               LedgerWorker& worker, Run run);

    const std::string& name() const override { return name_; }
    const std::string& description() const override { return description_; }
    const nlohmann::ordered_json& parametersSchema() const override { return parametersSchema_; }
    // A JSON null counts as no arguments; anything else but an object throws ToolArgumentError.
    ToolResult execute(const nlohmann::ordered_json& arguments) const override;

private:
    std::string name_;
    std::string description_;
    nlohmann::ordered_json parametersSchema_;
    LedgerWorker& worker_;
    Run run_;
};

}  // namespace lumarest
