#pragma once

#include <random>
#include <string>
#include <vector>

namespace lumarest::testing {

// The programs under test, built beside the tests.
inline const std::string kCliPath = LUMAREST_CLI_PATH;
inline const std::string kProbePath = LUMAREST_KEYCHAIN_PROBE_PATH;

// A key no file could hold by chance.
inline std::string freshSecret(const std::string& prefix) {
    std::random_device rd;
    return prefix + std::to_string(rd()) + "x" + std::to_string(rd());
}

// An environment with no secret service: the session bus address leads nowhere.
inline std::vector<std::string> environmentWithoutSecretService(const std::string& dir) {
    return {"PATH=/usr/bin:/bin", "HOME=" + dir + "/home", "XDG_RUNTIME_DIR=" + dir,
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/no-bus-here"};
}

}  // namespace lumarest::testing
