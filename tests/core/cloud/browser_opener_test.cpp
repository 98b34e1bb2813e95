#include "platform/browser_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace lumarest {
namespace {

using testing::TempDir;

#ifndef __APPLE__
// A stand-in xdg-open first on PATH: it writes its arguments, one per line, to
// a file and exits with the status named in another.
class BrowserOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        const auto script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo chatter; echo more chatter >&2\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (dir / "arguments").string() << "'\nexit $(cat '" << (dir / "status").string()
                              << "')\n";
        ::chmod(script.c_str(), 0755);
        setStatus(0);
        ::setenv("PATH", (dir.path().string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    void setStatus(int status) { std::ofstream(dir / "status") << status; }
    std::string arguments() {
        std::ostringstream text;
        text << std::ifstream(dir / "arguments").rdbuf();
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

TEST_F(BrowserOpenerTest, AHandlerThatFailsOrIsMissingIsReported) {
    setStatus(3);
    EXPECT_FALSE(openInSystemBrowser("https://example.org"));
    ::setenv("PATH", (dir / "nothing-here").c_str(), 1);
    EXPECT_FALSE(openInSystemBrowser("https://example.org"));
}
#endif

}  // namespace
}  // namespace lumarest
