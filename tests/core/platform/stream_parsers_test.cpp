/*
 * Checks the two parsers that turn a streamed body into items: server-sent events and
 * newline-delimited lines. Both keep unfinished input between calls to feed, so a shared template
 * replays each stream cut in two at every position and then byte by byte, expecting the same items
 * each time. The remaining tests cover what is left at the end of a stream and the limit on line
 * length.
 */
#include <gtest/gtest.h>

#include "platform/line_splitter.h"
#include "platform/sse_parser.h"
#include "platform/stream_format_error.h"

namespace lumarest {
namespace {

// Feeds `stream` cut at every single point, and byte by byte, and checks that
// each way gives the same as the whole: a parser must not depend on where the
// network cut the body.
template <class Parser, class Item>
void expectSameWhereverCut(const std::string& stream, const std::vector<Item>& expected,
                           std::function<std::vector<Item>(Parser&, std::string_view)> feed) {
    // Both ends are included, so the stream is also fed whole, with an empty piece before or after
    // it.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        // A fresh parser for each cut, because input kept from the last one would leak into the
        // next.
        Parser parser;
        auto items = feed(parser, std::string_view(stream).substr(0, cut));
        auto rest = feed(parser, std::string_view(stream).substr(cut));
        items.insert(items.end(), rest.begin(), rest.end());
        EXPECT_EQ(items, expected) << "cut at " << cut;
    }
    Parser parser;
    std::vector<Item> items;
    for (char c : stream) {
        // One byte at a time separates CR from LF and splits every multi-byte character, so
        // neither may be judged within a single feed.
        auto more = feed(parser, std::string_view(&c, 1));
        items.insert(items.end(), more.begin(), more.end());
    }
    EXPECT_EQ(items, expected) << "byte by byte";
}

TEST(SseParser, ReadsEventStreamsWhereverTheBodyIsCut) {
    struct Case {
        std::string name;
        std::string stream;
        std::vector<SseEvent> events;
    };
    // The strings of an event are its type, data and id. Only one space after the colon is
    // dropped, so "data:  three" gives " three".
    const std::vector<Case> cases = {
        {"two plain events", "data: {\"a\":1}\n\ndata: [DONE]\n\n", {{"", "{\"a\":1}", ""}, {"", "[DONE]", ""}}},
        {"named event, CRLF", "event: message_start\r\ndata: x\r\n\r\n", {{"message_start", "x", ""}}},
        {"lone CR line ends", "data: a\rdata: b\r\r", {{"", "a\nb", ""}}},
        {"multi-line data joined with LF", "data: one\ndata:two\ndata:  three\n\n", {{"", "one\ntwo\n three", ""}}},
        {"comments and unknown fields skipped", ": keep-alive\nretry: 10\nfoo: bar\ndata: x\n\n", {{"", "x", ""}}},
        {"no data: nothing dispatched, type reset", "event: ping\n\ndata: y\n\n", {{"", "y", ""}}},
        {"empty data still dispatched", "data\n\n", {{"", "", ""}}},
        {"id kept for later events", "id: 7\ndata: a\n\ndata: b\n\n", {{"", "a", "7"}, {"", "b", "7"}}},
        {"byte-order mark dropped", "\xEF\xBB\xBF" "data: a\n\n", {{"", "a", ""}}},
        {"unfinished event dropped", "data: a\n\ndata: partial\n", {{"", "a", ""}}},
        {"UTF-8 kept whole", "data: ¿Qué tal? 💸\n\n", {{"", "¿Qué tal? 💸", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameWhereverCut<SseParser, SseEvent>(
            c.stream, c.events, [](SseParser& parser, std::string_view bytes) { return parser.feed(bytes); });
    }
}

TEST(LineSplitter, SplitsNewlineDelimitedBodiesWhereverTheyAreCut) {
    struct Case {
        std::string name;
        std::string stream;
        std::vector<std::string> lines;
    };
    // A final line break closes the last line and does not open an empty one after it.
    const std::vector<Case> cases = {
        {"lines", "{\"a\":1}\n{\"b\":2}\n", {"{\"a\":1}", "{\"b\":2}"}},
        {"CRLF", "x\r\ny\r\n", {"x", "y"}},
        {"blank lines kept", "\n  \nz\n", {"", "  ", "z"}},
        {"UTF-8 kept whole", "{\"c\":\"añoß💸\"}\n", {"{\"c\":\"añoß💸\"}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameWhereverCut<LineSplitter, std::string>(
            c.stream, c.lines, [](LineSplitter& splitter, std::string_view bytes) { return splitter.feed(bytes); });
    }
}

TEST(LineSplitter, GivesTheLastLineWithoutBreakOnlyAtTheEnd) {
    LineSplitter splitter;
    // "b" is held back because more of that line may still come.
    EXPECT_EQ(splitter.feed("a\nb"), std::vector<std::string>{"a"});
    EXPECT_EQ(splitter.finish(), "b");
    // The first finish handed the rest over, so nothing is left; nullopt sets that apart from a
    // blank line.
    EXPECT_EQ(splitter.finish(), std::nullopt);
    EXPECT_EQ(LineSplitter().finish(), std::nullopt);
}

TEST(StreamParsers, RefuseLinesLongerThanTheirLimit) {
    // 16 bytes and no line break yet: the refusal does not wait for the line to end, which keeps
    // the held input bounded.
    EXPECT_THROW(SseParser(8).feed("data: 0123456789"), StreamFormatError);
    // "data: 01" is exactly 8 bytes and passes; the second line has 10.
    EXPECT_THROW(SseParser(8).feed("data: 01\ndata: 2345\n"), StreamFormatError);
    LineSplitter splitter(8);
    EXPECT_EQ(splitter.feed("0123\n01234"), std::vector<std::string>{"0123"});
    // The limit counts across feeds: the 5 bytes held from "01234" and these 4 make 9, one more
    // than allowed.
    EXPECT_THROW(splitter.feed("5678"), StreamFormatError);
}

}  // namespace
}  // namespace lumarest
