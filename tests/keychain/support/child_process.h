#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace lumarest::testing {

// Reads from `fd` up to a newline or the end, a byte at a time (nothing after the line is consumed).
std::string readLineFrom(int fd);

// A program run with pipes on its three standard streams, so a test can see
// it while it runs (its pid, its /proc entry), feed it, and read what it said.
class ChildProcess {
public:
    struct Outcome {
        int status = -1;  // exit status, or 128 + signal
        std::string out;
        std::string err;
    };

    // `environment` entries are NAME=value; the child gets only these.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void write(std::string_view bytes);
    void closeInput();
    // One line of its standard output, without the newline (what came before an end of output).
    std::string readLine() { return readLineFrom(out_); }
    // Closes its input, reads both output streams to the end and waits for it.
    Outcome finish();

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
};

// Runs a program to the end with `input` on its standard input.
ChildProcess::Outcome runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                                 std::string_view input = {});

}  // namespace lumarest::testing
