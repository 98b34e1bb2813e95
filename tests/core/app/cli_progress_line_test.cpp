// lumarest-cli's progress line on a terminal, written to a fake sink.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/terminal/progress_line.h"

namespace lumarest {
namespace {

using Updates = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// What a line labelled "Restaurando…" writes for `updates`, once it is gone.
std::vector<std::string> written(const Updates& updates) {
    std::vector<std::string> out;
    {
        ProgressLine line("Restaurando…", [&](std::string_view text) { out.emplace_back(text); });
        for (const auto& [done, total] : updates) line.reporter()(done, total);
    }
    return out;
}

TEST(CliProgressLine, RewritesItsLineOnlyWhenTheWholePercentChangesAndEndsIt) {
    const struct {
        const char* what;
        Updates updates;
        std::vector<std::string> out;
    } cases[] = {
        {"to the end",
         {{0, 200}, {1, 200}, {90, 200}, {91, 200}, {199, 200}, {200, 200}},
         {"\rRestaurando… 0 %", "\rRestaurando… 45 %", "\rRestaurando… 99 %", "\rRestaurando… 100 %\n"}},
        {"nothing after the end", {{200, 200}, {10, 200}, {200, 200}}, {"\rRestaurando… 100 %\n"}},
        {"nothing to do", {{0, 0}}, {"\rRestaurando… 100 %\n"}},
        // A failure part-way: the error that follows starts on a line of its own.
        {"stopped part-way", {{30, 100}, {60, 100}}, {"\rRestaurando… 30 %", "\rRestaurando… 60 %", "\n"}},
        {"never started", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(c.updates), c.out);
    }
}

TEST(CliProgressLine, AMillionUpdatesWriteOneLinePerPercent) {
    Updates updates;
    for (std::uint64_t done = 0; done <= 1'000'000; ++done) updates.emplace_back(done, 1'000'000);
    const auto out = written(updates);
    ASSERT_EQ(out.size(), 101u);
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(out[percent], "\rRestaurando… " + std::to_string(percent) + " %" + (percent == 100 ? "\n" : ""));
}

TEST(CliProgressLine, WithoutASinkItOffersNothingToReport) {
    ProgressLine line("Creando backup…", {});
    EXPECT_FALSE(line.reporter());
    line.update(5, 10);  // harmless
}

}  // namespace
}  // namespace lumarest
