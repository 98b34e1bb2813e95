/*
 * Checks how openInSystemBrowser hands a URL to the desktop's handler, by letting it run a
 * scripted xdg-open from a temporary directory. The script records its arguments and environment
 * in files, which the tests read as soon as the call returns, so the call has to wait for the
 * script to end. PATH belongs to the whole process: the fixture changes it before each test and
 * puts it back afterwards.
 */
#include "platform/browser_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"

namespace lumarest {
namespace {

using testing::TempDir;

#ifndef __APPLE__
// A stand-in xdg-open first on PATH: it writes its arguments, one per line, and
// its environment to files and exits with the status named in another.
class BrowserOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied before PATH is changed, since setenv may invalidate the pointer; getenv gives
        // null for an unset variable.
        savedPath_ = path ? path : "";
        const auto script = dir / "xdg-open";
        // The script needs env and cat itself, which is why its directory goes in front of the old
        // PATH instead of replacing it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo chatter; echo more chatter >&2\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (dir / "arguments").string() << "'\nenv > '" << (dir / "environment").string()
                              << "'\nexit $(cat '" << (dir / "status").string() << "')\n";
        ::chmod(script.c_str(), 0755);
        // Read by the script as it exits, so a test can change the outcome without rewriting the
        // script.
        setStatus(0);
        ::setenv("PATH", (dir.path().string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    void setStatus(int status) { std::ofstream(dir / "status") << status; }
    std::string arguments() { return fileText("arguments"); }
    std::string environment() { return fileText("environment"); }
    // A file that was not written reads as empty text.
    std::string fileText(const std::string& name) {
        std::ostringstream text;
        text << std::ifstream(dir / name).rdbuf();
        return text.str();
    }

    TempDir dir;

private:
    std::string savedPath_;
};

TEST_F(BrowserOpenerTest, TheUrlReachesTheHandlerAsOneArgumentWhateverItHolds) {
    const std::string url = "https://accounts.example/auth?a=1&b=$(touch pwned) ;echo 'x' |y `z`";
    EXPECT_TRUE(openInSystemBrowser(url));
    EXPECT_EQ(arguments(), url + "\n");
}

TEST_F(BrowserOpenerTest, TheBrowserGetsOurEnvironmentWithoutTheSecretsItMayHold) {
    // The flag says whether the variable must reach the handler. API_KEY_HINT is kept although it
    // contains API_KEY: it does not end with it.
    const std::vector<std::pair<std::string, bool>> variables = {
        {"LUMAREST_BACKUP_PASSWORD", false}, {"LUMAREST_GOOGLE_CLIENT_SECRET", false},
        {"OPENAI_API_KEY", false},           {"ANTHROPIC_API_KEY", false},
        {"GEMINI_API_KEY", false},           {"SOME_OTHER_API_KEY", false},
        {"LUMAREST_GOOGLE_CLIENT_ID", true}, {"LUMAREST_DATA_DIR", true},
        {"API_KEY_HINT", true},
    };
    for (const auto& [name, kept] : variables) ::setenv(name.c_str(), ("value-of-" + name).c_str(), 1);
    EXPECT_TRUE(openInSystemBrowser("https://example.org"));
    const auto seen = environment();
    for (const auto& [name, kept] : variables) {
        ::unsetenv(name.c_str());
        // The closing newline makes the whole value match, not just its beginning.
        EXPECT_EQ(seen.find(name + "=value-of-" + name + "\n") != std::string::npos, kept) << name;
    }
    EXPECT_NE(seen.find("PATH=" + dir.path().string()), std::string::npos) << "the rest of the environment is kept";
}

TEST_F(BrowserOpenerTest, AHandlerThatFailsOrIsMissingIsReported) {
    setStatus(3);
    EXPECT_FALSE(openInSystemBrowser("https://example.org"));
    ::setenv("PATH", (dir / "nothing-here").c_str(), 1);
    EXPECT_FALSE(openInSystemBrowser("https://example.org"));
}
#endif

}  // namespace
}  // namespace lumarest
