#pragma once

// Runs the built lumarest-cli as a separate process, as a user or a script
// would: arguments passed as they are (no shell), standard input from a file
// (none by default), in a session of its own with no controlling terminal.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace lumarest::testing {

struct CliRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out, err;
};

struct CliOptions {
    // NAME=value entries added to the inherited environment, replacing a variable of that name.
    std::vector<std::string> environment = {};
    // Variables removed from the inherited environment.
    std::vector<std::string> unset = {};
    std::filesystem::path input = "/dev/null";
    // Another copy of the program (one moved away from what it loads).
    std::filesystem::path program = LUMAREST_CLI_PATH;
};

// Runs lumarest-cli with `args`; its output streams go through files in `dir`.
inline CliRun runCli(const TempDir& dir, std::vector<std::string> args, const CliOptions& options = {}) {
    args.insert(args.begin(), options.program.string());
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string name = nameOf(*e);
        bool dropped = false;
        for (const auto& removed : options.unset) dropped = dropped || name == removed;
        for (const auto& added : options.environment) dropped = dropped || name == nameOf(added);
        if (!dropped) env.emplace_back(*e);
    }
    env.insert(env.end(), options.environment.begin(), options.environment.end());

    const auto outFile = dir / "cli-out.txt", errFile = dir / "cli-err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, options.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    for (auto& entry : env) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    run.out = readText(outFile);
    run.err = readText(errFile);
    return run;
}

}  // namespace lumarest::testing
