#pragma once

// The built lumarest-cli run as a script would, on a test's ledger directory.

#include <regex>

#include "ledger_test_support.h"
#include "support/cli_runner.h"

namespace lumarest::testing {

class CliLedgerTest : public LedgerTest {
protected:
    // Runs lumarest-cli on this test's data directory. Arguments go to the
    // program as they are, without a shell in between.
    CliRun cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", dir.path().string()});
        return runCli(dir, std::move(args));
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
