/*
 * Starts the program with posix_spawn, waits for it to end and returns its exit status and both
 * output streams. The streams go to files instead of pipes, so the child cannot block on a full
 * pipe while the parent waits. Each run overwrites the same two files, so runs in one directory
 * must follow one another.
 */
#pragma once

// Runs the built lumarest-cli as a user would: in a session of its own with no
// controlling terminal, and with the backup password in the environment or not.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace lumarest::testing {

struct CliOutcome {
    int status = -1;
    std::string out, err;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline CliOutcome runCli(const TempDir& dir, std::vector<std::string> args,
                         const std::optional<std::string>& password = std::nullopt) {
    args.insert(args.begin(), LUMAREST_CLI_PATH);
    std::vector<std::string> env;
    // Leaves out an inherited password, so the parameter alone decides whether the child sees one.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LUMAREST_BACKUP_PASSWORD=", 0) != 0) env.emplace_back(*e);
    if (password) env.push_back("LUMAREST_BACKUP_PASSWORD=" + *password);
    const auto outFile = dir / "cli-out.txt", errFile = dir / "cli-err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    // These arrays point into the strings of args and env, which must not change until the spawn
    // is done.
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    CliOutcome outcome;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, the same value that stays when the spawn itself
        // fails.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = readText(outFile);
    outcome.err = readText(errFile);
    return outcome;
}

}  // namespace lumarest::testing
