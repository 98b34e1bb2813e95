// The reader of an Anthropic Messages answer body.
#include <cstddef>
#include <cstdint>

#include "data/llm/cloud/anthropic_answer.h"
#include "provider_answers_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readRejectingOnlyMalformedAnswers([&] {
        const auto piece = lumarest::readAnthropicAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
        // Exactly one of text and tool call.
        if (piece.content.has_value() == piece.toolInvocation.has_value()) __builtin_trap();
        if (piece.toolInvocation && !isReadableToolCall(*piece.toolInvocation)) __builtin_trap();
    });
    return 0;
}
