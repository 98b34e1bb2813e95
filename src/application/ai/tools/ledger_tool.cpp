/*
 * Runs a tool's closure as a read job on the ledger worker while the caller waits. Arguments are
 * checked on the calling thread first, so a wrong shape is refused before anything is queued.
 */
#include "application/ai/tools/ledger_tool.h"

#include "application/ai/tools/tool_arguments.h"
#include "application/ledger/ledger_worker.h"

namespace lumarest {

LedgerTool::LedgerTool(std::string name, std::string description, nlohmann::ordered_json parametersSchema,
                       LedgerWorker& worker, Run run)
    : name_(std::move(name)),
      description_(std::move(description)),
      parametersSchema_(std::move(parametersSchema)),
      worker_(worker),
      run_(std::move(run)) {}

ToolResult LedgerTool::execute(const nlohmann::ordered_json& arguments) const {
    // For example, [] or "2024-05" is refused here, while null and {} both go on.
    if (!arguments.is_null() && !arguments.is_object())
        throw ToolArgumentError("Argumentos inválidos para " + name_ + ": se espera un objeto JSON.");
    // Replacing null by an empty object means that `run_` receives an object in each case and can
    // look up keys without a null check.
    const nlohmann::ordered_json given = arguments.is_null() ? nlohmann::ordered_json::object() : arguments;
    // .get() waits for the job, so the job may refer to `given`.
    return worker_.submitRead([this, &given] { return run_(given); }).get();
}

}  // namespace lumarest
