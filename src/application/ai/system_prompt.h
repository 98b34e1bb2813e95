#pragma once

#include <string>
#include <string_view>

namespace lumarest {

// The system prompt of a conversation: English for "en" exactly, Spanish for any other code.
std::string buildSystemPrompt(std::string_view languageCode);

// Added after the tool result when the keyword router found no tool and fell
// back to the month's detailed transactions.
extern const std::string_view kRouterFallbackInstruction;

}  // namespace lumarest
