#pragma once

#include <memory>
#include <string_view>

#include "application/ai/tools/tool_registry.h"

namespace lumarest {

// Picks a tool from keywords in the user's question, for providers without
// native tool calls.
class ToolRouter {
public:
    explicit ToolRouter(ToolRegistry tools) : tools_(std::move(tools)) {}

    // The text is lowered (accented capitals too, accents kept) and the keyword
    // rows are tried in order; the first row with a keyword inside the text wins.
    // Null when no row matches.
    std::shared_ptr<const LlmTool> classify(std::string_view text) const;

private:
    ToolRegistry tools_;
};

}  // namespace lumarest
