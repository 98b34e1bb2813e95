// The reader of a streamed Gemini answer: event-stream bytes, cut into pieces, through the parser and the reader.
#include "data/llm/cloud/gemini_stream_reader.h"
#include "fuzz_input.h"
#include "platform/sse_parser.h"
#include "provider_answers_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readRejectingOnlyMalformedAnswers([&] {
        lumarest::SseParser events(4096);
        lumarest::GeminiStreamReader reader;
        for (auto piece : piecesOf(data, size)) {
            for (const auto& event : events.feed(piece)) {
                for (const auto& answer : reader.read(event.data)) {
                    if (answer.content.has_value() == answer.toolInvocation.has_value()) __builtin_trap();
                    if (answer.toolInvocation && !isReadableToolCall(*answer.toolInvocation)) __builtin_trap();
                }
                if (reader.complete()) return;
            }
        }
    });
    return 0;
}
