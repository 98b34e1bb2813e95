#include "platform/browser_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string_view>
#include <vector>

extern char** environ;

namespace lumarest {

namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// Waits for `child`, retrying when a signal interrupts; its exit status, or -1.
int exitStatusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The secrets this program may be handed through its environment: the
// browser, and whatever it starts, has no use for them.
bool isSecretVariable(std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    return name == "LUMAREST_BACKUP_PASSWORD" || name == "LUMAREST_GOOGLE_CLIENT_SECRET" || name.ends_with("_API_KEY");
}

std::vector<char*> environmentWithoutSecrets() {
    std::vector<char*> kept;
    for (char** entry = environ; *entry; ++entry) {
        if (!isSecretVariable(*entry)) kept.push_back(*entry);
    }
    kept.push_back(nullptr);
    return kept;
}

}  // namespace

bool openInSystemBrowser(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The handler's chatter is not ours to show.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    std::vector<char*> environment = environmentWithoutSecrets();
    const int spawned = posix_spawnp(&child, kOpener, &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 && exitStatusOf(child) == 0;
}

}  // namespace lumarest
