/*
 * Reads a secret from standard input in one of two ways, chosen by whether it is a terminal. On a
 * terminal, HiddenTyping turns echo off around a single getline; otherwise the input is read in
 * blocks to its end. Both results pass the same size check.
 */
#include "cli/secret_input.h"

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace lumarest {
namespace {

// Global because a signal handler receives nothing but the signal number.
termios savedTerminal;

// Ctrl-C while echo is off must not leave the user's terminal without echo.
extern "C" void restoreTerminalAndDie(int signal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    // With the default action back in place, raising the signal again ends the process by that
    // signal, which is what its parent then sees.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off for the life of the object.
class HiddenTyping {
public:
    HiddenTyping() {
        // Saved before the handlers are installed, since they write these settings back.
        tcgetattr(STDIN_FILENO, &savedTerminal);
        previousInt_ = std::signal(SIGINT, restoreTerminalAndDie);
        previousTerm_ = std::signal(SIGTERM, restoreTerminalAndDie);
        termios hidden = savedTerminal;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    ~HiddenTyping() {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
        std::cerr << "\n";  // the Enter that was not echoed
    }
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

}  // namespace

std::string readSecretFromStdin(const std::string& prompt, std::size_t limit) {
    std::string secret;
    if (isatty(STDIN_FILENO)) {
        std::cerr << prompt << std::flush;
        HiddenTyping hidden;
        std::getline(std::cin, secret);
    } else {
        char buffer[4096];
        // The last block is usually short, which makes read() fail with bytes still in the buffer,
        // so gcount() decides. For 5000 bytes the reads bring 4096, 904 and then 0, which ends the
        // loop.
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            secret.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
            // Stops early so that an endless input cannot fill the memory; the check below then
            // throws.
            if (secret.size() > limit) break;
        }
    }
    if (secret.size() > limit) throw std::length_error("secret longer than the limit");
    return secret;
}

}  // namespace lumarest
