// The reader of an Ollama /api/chat answer: newline-delimited bytes, cut into
// pieces, through the splitter and the line reader.
#include "data/llm/local/ollama_line_reader.h"
#include "fuzz_input.h"
#include "platform/line_splitter.h"
#include "provider_answers_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readRejectingOnlyMalformedAnswers([&] {
        lumarest::LineSplitter lines(4096);
        lumarest::OllamaLineReader reader;
        for (auto piece : piecesOf(data, size)) {
            for (const auto& line : lines.feed(piece)) {
                const auto answer = reader.read(line);
                if (answer && (!answer->content || answer->content->empty())) __builtin_trap();
                if (reader.complete()) return;
            }
        }
    });
    return 0;
}
