/*
 * Checks that JSON text past a byte or nesting limit is refused, and that text within both limits
 * parses as usual. Two helpers build arrays or objects of a chosen depth, and a third turns the
 * thrown refusal into an optional kind, so one table can hold accepted and refused input. The last
 * test covers a second way of reading, which leaves a marker where nesting goes too deep instead
 * of throwing.
 */
#include "platform/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace lumarest {
namespace {

using Json = nlohmann::ordered_json;

// `levels` arrays inside one another, around `core`.
std::string nestedArrays(std::size_t levels, const std::string& core = "1") {
    return std::string(levels, '[') + core + std::string(levels, ']');
}

// {"a":{"a":…{"a":core}…}}, `levels` objects deep.
std::string nestedObjects(std::size_t levels, const std::string& core = "1") {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "{\"a\":";
    return text + core + std::string(levels, '}');
}

// Nullopt means only that no bound was passed: the parsed value is dropped, so malformed text
// counts as accepted here too.
std::optional<JsonBoundsExceeded::Kind> refusalOf(std::string_view text, const JsonBounds& bounds) {
    try {
        readBoundedJson<Json>(text, bounds);
    } catch (const JsonBoundsExceeded& e) {
        return e.kind();
    }
    return std::nullopt;
}

TEST(BoundedJson, RefusesTextLongerOrDeeperThanItsBoundsAndReadsTheRest) {
    using Kind = JsonBoundsExceeded::Kind;
    // 64 bytes and 4 levels, both inclusive; the string cases reach 64 with 62 letters and two
    // quotes.
    const JsonBounds bounds{64, 4};
    const struct {
        std::string name;
        std::string text;
        std::optional<Kind> refused;
    } cases[] = {
        {"four arrays deep", nestedArrays(4), std::nullopt},
        {"five arrays deep", nestedArrays(5), Kind::tooDeep},
        {"four objects deep", nestedObjects(4), std::nullopt},
        {"five objects deep", nestedObjects(5), Kind::tooDeep},
        {"mixed, five deep", R"({"a":[{"b":[[1]]}]})", Kind::tooDeep},
        {"deep inside a string is only text", "\"" + nestedArrays(20) + "\"", std::nullopt},
        {"64 bytes", "\"" + std::string(62, 'x') + "\"", std::nullopt},
        {"65 bytes", "\"" + std::string(63, 'x') + "\"", Kind::tooLarge},
        {"a million levels, within the size", nestedArrays(1'000'000), Kind::tooDeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // That text has 2,000,001 bytes, so the usual 64 would refuse it for its size; 4,000,000
        // leaves depth as the only reason.
        const auto bigEnough = c.name.starts_with("a million") ? JsonBounds{4'000'000, 4} : bounds;
        EXPECT_EQ(refusalOf(c.text, bigEnough), c.refused);
    }
    EXPECT_EQ(readBoundedJson<Json>(nestedObjects(4), bounds).dump(), nestedObjects(4));
    EXPECT_TRUE(readBoundedJson<Json>("{not json", bounds).is_discarded());
    // nlohmann::json sorts its keys while ordered_json keeps the input order, so this shows the
    // reader honours the type it is given.
    EXPECT_EQ(readBoundedJson<nlohmann::json>(R"({"b":1,"a":2})").dump(), R"({"a":2,"b":1})");
}

TEST(BoundedJson, SaysInSpanishWhichBoundWasPassed) {
    const JsonBounds bounds{4 * 1024 * 1024, 64};
    EXPECT_STREQ(JsonBoundsExceeded(JsonBoundsExceeded::Kind::tooDeep, bounds).what(),
                 "El JSON anida más de 64 niveles de objetos o listas.");
    EXPECT_STREQ(JsonBoundsExceeded(JsonBoundsExceeded::Kind::tooLarge, bounds).what(), "El JSON ocupa más de 4 MiB.");
}

TEST(BoundedJson, MarkingModeReplacesOnlyWhatHoldsTooDeepAContainer) {
    const JsonBounds bounds{4'000'000, 4};
    // The arguments nest far too deep; the name next to them is read as usual.
    const std::string text = R"({"name":"get_debts","args":{"x":)" + nestedArrays(1'000'000) + R"(},"ok":[[1]]})";
    const auto read = readJsonMarkingTooDeep<Json>(text, bounds);
    ASSERT_TRUE(read.is_object());
    EXPECT_EQ(read["name"], "get_debts");
    EXPECT_EQ(read["ok"].dump(), "[[1]]");
    EXPECT_TRUE(holdsTooDeepMarker(read["args"]));
    EXPECT_FALSE(holdsTooDeepMarker(read["ok"]));
    // The marker is found at any depth below the value, so the root reports what lies inside args.
    EXPECT_TRUE(holdsTooDeepMarker(read));

    EXPECT_FALSE(holdsTooDeepMarker(readJsonMarkingTooDeep<Json>(nestedObjects(4), bounds)));
    EXPECT_TRUE(holdsTooDeepMarker(readJsonMarkingTooDeep<Json>(nestedObjects(5), bounds)));
    // Marking covers depth only: one byte past the size limit still throws.
    EXPECT_THROW(readJsonMarkingTooDeep<Json>(std::string(4'000'001, ' '), bounds), JsonBoundsExceeded);
}

}  // namespace
}  // namespace lumarest
