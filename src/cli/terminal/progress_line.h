#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "application/backup/transfer_progress.h"

namespace lumarest {

// A long operation's percentage on one terminal line, rewritten in place
// ("\rRestaurando… 45 %") only when the whole percent changes, and ended
// with a newline at 100 % or, when the operation failed part-way, once the
// line goes away (so an error message starts on a line of its own).
class ProgressLine {
public:
    using Sink = std::function<void(std::string_view)>;

    // With an empty `sink` nothing is written and reporter() is empty.
    ProgressLine(std::string label, Sink sink);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::uint64_t done, std::uint64_t total);
    // What the core calls; refers to this line, which must outlive it.
    TransferProgress reporter();

private:
    std::string label_;
    Sink sink_;
    int shown_ = -1;  // the percent on the line; -1 before the first
    bool ended_ = false;
};

// Writes to stderr when it is a terminal; empty otherwise, so scripts and
// pipes get exactly the output they always had.
ProgressLine::Sink stderrIfTerminal();

}  // namespace lumarest
