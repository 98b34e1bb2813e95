/*
 * Builds a D-Bus session inside a temporary directory and puts a working keyring, a mute service
 * or nothing on it. The constructor starts the bus first and reads its address, because the
 * environment of every later child carries that address. lookup then runs the platform's tool in
 * the same environment, and anyFileContains searches files for plain bytes.
 */
#include "private_secret_service.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace lumarest::testing {
namespace {

std::string pathVariable() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path ? path : "/usr/bin:/bin");
}

}  // namespace

PrivateSecretService::PrivateSecretService(Keyring keyring) {
    std::filesystem::create_directories(home());
    std::filesystem::create_directories(dir_ / "run");
    // The XDG standard wants the runtime directory open to its owner alone.
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);

    int addressPipe[2];
    // A plain pipe without close-on-exec, because the daemon must inherit the write end under the
    // number passed in --print-address.
    if (pipe(addressPipe)) throw std::runtime_error("pipe failed");
    bus_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                          "--print-address=" + std::to_string(addressPipe[1])},
                 std::vector<std::string>{pathVariable(), "HOME=" + home().string(),
                                          "XDG_RUNTIME_DIR=" + (dir_ / "run").string()});
    ::close(addressPipe[1]);
    // This process has closed its own write end by now, so a daemon that dies early gives an empty
    // line here instead of an endless wait.
    busAddress_ = readLineFrom(addressPipe[0]);  // dbus-daemon prints its address first
    ::close(addressPipe[0]);
    if (busAddress_.empty()) throw std::runtime_error("dbus-daemon gave no address");

    if (keyring == Keyring::missing) return;
    if (keyring == Keyring::silent) {
        silentService_.emplace(std::vector<std::string>{"python3", "-c", R"(
import dbus, time
dbus.SessionBus().request_name("org.freedesktop.secrets")
print("ready", flush=True)
time.sleep(3600)
)"},
                               environmentFor(home()));
        // The script prints this line after it owns the name, so no client can reach the bus
        // before the mute service is in place.
        if (silentService_->readLine() != "ready") throw std::runtime_error("the silent service did not start");
        return;
    }
    // As scripts/test does: create and unlock the login keyring with a known
    // password, then start the secrets component on this bus.
    const auto started = runProgram(
        {"sh", "-c",
         "echo -n test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; "
         "echo -n test | gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1"},
        environmentFor(home()));
    if (started.status != 0) throw std::runtime_error("gnome-keyring-daemon failed: " + started.err);
}

// Members go in reverse order: the silent service, then the bus, and the directory they use last.
PrivateSecretService::~PrivateSecretService() = default;  // the children are killed and reaped

std::vector<std::string> PrivateSecretService::environmentFor(const std::filesystem::path& home) const {
    return {pathVariable(), "HOME=" + home.string(), "XDG_RUNTIME_DIR=" + (dir_ / "run").string(),
            "DBUS_SESSION_BUS_ADDRESS=" + busAddress_};
}

std::optional<std::string> PrivateSecretService::lookup(const std::string& service, const std::string& key) const {
    const auto found =
        runProgram({"secret-tool", "lookup", "server", service, "user", key}, environmentFor(home()));
    // Any nonzero exit counts as no entry, so a tool that failed to run properly also gives
    // nullopt.
    if (found.status != 0) return std::nullopt;
    return found.out;
}

bool anyFileContains(const std::filesystem::path& dir, const std::string& bytes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // Sockets and other special files are passed over, since opening them could fail or block.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The whole file is held in memory, so a match cannot be lost across a buffer's edge.
        const std::string content{std::istreambuf_iterator<char>(in), {}};
        if (content.find(bytes) != std::string::npos) return true;
    }
    return false;
}

}  // namespace lumarest::testing
