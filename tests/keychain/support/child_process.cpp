/*
 * Starts a program with pipes on its standard streams, feeds it, collects what it prints and reaps
 * it. The constructor spawns the child, write and readLine talk to it while it runs, and finish
 * closes its input, drains both outputs and waits for its exit. A child that was never finished is
 * killed by the destructor. The pid and the three descriptors turn to -1 once released, which is
 * how later calls know there is nothing left to do.
 */
#include "child_process.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace lumarest::testing {
namespace {

// The pointers borrow from texts, which must outlive the result. The closing null is the end mark
// that the spawn call needs.
std::vector<char*> cStrings(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (const auto& t : texts) out.push_back(const_cast<char*>(t.c_str()));
    out.push_back(nullptr);
    return out;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::string readLineFrom(int fd) {
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    int in[2], out[2], err[2];
    // Close-on-exec, so that no other child (a keyring daemon) keeps these pipes open.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not inherit close-on-exec, so the child keeps just these three
    // ends.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    auto args = cStrings(argv);
    auto env = cStrings(environment);
    const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (failed) throw std::runtime_error("could not start " + argv[0]);
}

ChildProcess::~ChildProcess() {
    // After finish the pid is -1, and kill with -1 would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
}

void ChildProcess::write(std::string_view bytes) {
    // A pipe may accept only part of the bytes, so the rest is offered again until none remain.
    while (!bytes.empty()) {
        const ssize_t n = ::write(in_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("child's input closed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ChildProcess::closeInput() { closeFd(in_); }

ChildProcess::Outcome ChildProcess::finish() {
    closeInput();
    Outcome outcome;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    // Both streams are read in turn as data arrives; reading one to its end first could block
    // forever on a child stuck filling the other.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                // poll skips negative descriptors, so this retires the stream, and the loop ends
                // when both are retired.
                fds[i].fd = -1;
            }
        }
    }
    closeFd(out_);
    closeFd(err_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by SIGKILL, signal 9, gives 137.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

ChildProcess::Outcome runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                                 std::string_view input) {
    ChildProcess child(argv, environment);
    child.write(input);
    return child.finish();
}

}  // namespace lumarest::testing
