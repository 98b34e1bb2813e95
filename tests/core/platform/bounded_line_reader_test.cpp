/*
 * Checks that a line reader with a byte limit reports an overlong line as an outcome of its own,
 * skips it and carries on with the next. One helper drains a stream into pairs of outcome and
 * line, which the test compares with literal lists.
 */
#include "platform/bounded_line_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lumarest {
namespace {

using Outcome = BoundedLineReader::Outcome;

// Every outcome of reading `text` to its end, with the line of each.
std::vector<std::pair<Outcome, std::string>> readAll(const std::string& text, std::size_t maxLineBytes) {
    std::istringstream in(text);
    BoundedLineReader reader(in, maxLineBytes);
    std::vector<std::pair<Outcome, std::string>> read;
    std::string line;
    for (auto outcome = reader.next(line); outcome != Outcome::end; outcome = reader.next(line)) {
        read.emplace_back(outcome, line);
        // Capacity, unlike size, shows whether the buffer grew with a skipped line; the floor of
        // 32 leaves room for the storage a std::string has even when empty.
        EXPECT_LE(line.capacity(), std::max<std::size_t>(maxLineBytes * 2, 32)) << "a long line was kept";
    }
    return read;
}

TEST(BoundedLineReader, SkipsALineLongerThanTheBoundAndGoesOn) {
    using Lines = std::vector<std::pair<Outcome, std::string>>;
    EXPECT_EQ(readAll("uno\ndos\n", 4), (Lines{{Outcome::line, "uno"}, {Outcome::line, "dos"}}));
    // The limit is inclusive: "cuat" has 4 bytes and passes, "cinco" has 5.
    EXPECT_EQ(readAll("cuat\ncinco\nseis", 4),
              (Lines{{Outcome::line, "cuat"}, {Outcome::tooLong, ""}, {Outcome::line, "seis"}}));
    EXPECT_EQ(readAll(std::string(10'000'000, 'x') + "\nfin\n", 4096),
              (Lines{{Outcome::tooLong, ""}, {Outcome::line, "fin"}}));
    EXPECT_EQ(readAll("\n\nx", 4), (Lines{{Outcome::line, ""}, {Outcome::line, ""}, {Outcome::line, "x"}}));
    EXPECT_EQ(readAll(std::string(9, 'y'), 4), (Lines{{Outcome::tooLong, ""}}));
    EXPECT_TRUE(readAll("", 4).empty());
}

}  // namespace
}  // namespace lumarest
