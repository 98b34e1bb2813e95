#pragma once

// Runs the real lumarest-cli as a separate process, as a user would.

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/temp_dir.h"

namespace lumarest::testing {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs lumarest-cli with `args` (already shell-quoted) and captures both streams.
inline CliRun cli(const TempDir& dir, const std::string& args, const std::string& env = "") {
    const auto errFile = dir / "stderr.txt";
    const std::string command =
        env + " '" + std::string(LUMAREST_CLI_PATH) + "' " + args + " 2>'" + errFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    std::ifstream in(errFile);
    return {WEXITSTATUS(status), out, std::string(std::istreambuf_iterator<char>(in), {})};
}

// "'text'" for a shell command line (single quotes inside are closed and escaped).
inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace lumarest::testing
