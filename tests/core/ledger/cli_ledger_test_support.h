#pragma once

// The built lumarest-cli run as a script would, on a test's ledger directory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "ledger_test_support.h"

extern char** environ;

namespace lumarest::testing {

struct CliRun {
    int status = -1;
    std::string out, err;
};

class CliLedgerTest : public LedgerTest {
protected:
    // Runs lumarest-cli on this test's data directory. Arguments go to the
    // program as they are, without a shell in between.
    CliRun cli(std::vector<std::string> args) {
        args.insert(args.begin(), {LUMAREST_CLI_PATH, "--data-dir", dir.path().string()});
        const auto outFile = dir / "out.txt", errFile = dir / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        CliRun run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        const auto slurp = [](const std::filesystem::path& path) {
            std::ifstream in(path);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        run.out = slurp(outFile);
        run.err = slurp(errFile);
        return run;
    }
    // Runs a command that must create a row and returns the id it printed.
    std::string created(const std::vector<std::string>& args) {
        const auto run = cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex("[0-9a-f-]{36}\n"))) << "only the id: " << run.out;
        return run.out.substr(0, 36);
    }
    void expectRefused(const std::vector<std::string>& args, const std::string& message) {
        const auto run = cli(args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // What another run of the program reads from the file.
    std::string state() {
        reopen();
        return ledgerState();
    }
};

}  // namespace lumarest::testing
