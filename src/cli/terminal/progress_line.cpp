/*
 * Turns byte counts into a percentage line handed to a sink. update() drops repeated percentages
 * and anything after 100, and the destructor closes a line left part-way.
 */
#include "cli/terminal/progress_line.h"

#include <unistd.h>

#include <iostream>
#include <utility>

namespace lumarest {

ProgressLine::ProgressLine(std::string label, Sink sink) : label_(std::move(label)), sink_(std::move(sink)) {}

ProgressLine::~ProgressLine() {
    // Nothing is written if no percentage was ever shown, or if the newline at 100 has already
    // gone out.
    if (sink_ && shown_ >= 0 && !ended_) sink_("\n");
}

void ProgressLine::update(std::uint64_t done, std::uint64_t total) {
    if (!sink_ || ended_) return;
    const int percent = percentOf(done, total);
    // Transfers may report very often; two calls that both come to 45 write once.
    if (percent == shown_) return;
    shown_ = percent;
    ended_ = percent == 100;
    sink_("\r" + label_ + " " + std::to_string(percent) + " %" + (ended_ ? "\n" : ""));
}

TransferProgress ProgressLine::reporter() {
    if (!sink_) return {};
    return [this](std::uint64_t done, std::uint64_t total) { update(done, total); };
}

ProgressLine::Sink stderrIfTerminal() {
    if (!isatty(STDERR_FILENO)) return {};
    return [](std::string_view text) { std::cerr << text << std::flush; };
}

}  // namespace lumarest
