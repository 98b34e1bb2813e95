/*
 * Obtains the backup password from the environment or, failing that, from the controlling
 * terminal. SilentTerminal opens /dev/tty itself, so prompts and typing work even when the
 * standard streams are redirected. Its constructor silences echo and its destructor restores it,
 * also when an empty or mismatched password throws.
 */
#include "cli/terminal/password_prompt.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace lumarest {
namespace {

constexpr const char* kEnvironmentVariable = "LUMAREST_BACKUP_PASSWORD";

// The controlling terminal with echo off while it is held.
class SilentTerminal {
public:
    SilentTerminal() : fd_(::open("/dev/tty", O_RDWR | O_CLOEXEC)) {
        // Throwing here skips the destructor, and there is no open descriptor to close.
        if (fd_ < 0)
            throw std::runtime_error(std::string("No hay una terminal para pedir la contraseña: define ") +
                                     kEnvironmentVariable);
        // True when the terminal's settings could not be read: nothing is changed then, and the
        // destructor has nothing to restore.
        echoWasOff_ = ::tcgetattr(fd_, &saved_) != 0;
        if (!echoWasOff_) {
            termios silent = saved_;
            silent.c_lflag &= static_cast<tcflag_t>(~ECHO);
            // Still echoes the Enter key, so the next prompt or message starts on a new line.
            silent.c_lflag |= ECHONL;
            ::tcsetattr(fd_, TCSANOW, &silent);  // keeps what was typed ahead
        }
    }
    ~SilentTerminal() {
        if (!echoWasOff_) ::tcsetattr(fd_, TCSANOW, &saved_);
        ::close(fd_);
    }
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;

    // write() may take only part of the text, so the rest is sent again; an error ends the output
    // silently.
    void say(std::string_view text) const {
        while (!text.empty()) {
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n <= 0) return;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // One line as typed, without its end of line.
    std::string ask(std::string_view prompt) const {
        say(prompt);
        // Read byte by byte up to the newline, so a second line typed ahead stays for the next
        // ask(). End of input or a read error returns what has arrived so far.
        std::string line;
        char c = 0;
        while (::read(fd_, &c, 1) == 1 && c != '\n') line += c;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

private:
    int fd_;
    termios saved_{};
    bool echoWasOff_ = true;
};

std::string refuseEmpty(std::string password) {
    if (password.empty()) throw std::runtime_error("La contraseña de backup no puede estar vacía");
    return password;
}

}  // namespace

std::string readBackupPassword(PasswordUse use) {
    // A variable that is set but empty is refused, not treated as absent, so no prompt follows.
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable)) return refuseEmpty(fromEnvironment);
    const SilentTerminal terminal;
    const bool confirm = use == PasswordUse::newBackup;
    if (confirm) terminal.say("Guarda esta contraseña en un lugar seguro, no hay forma de recuperarla si la olvidas\n");
    // An empty first typing throws before the repetition is asked for.
    std::string password = refuseEmpty(terminal.ask("Contraseña de backup: "));
    if (confirm && terminal.ask("Repite la contraseña: ") != password)
        throw std::runtime_error("Las contraseñas no coinciden");
    return password;
}

}  // namespace lumarest
