#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "child_process.h"

namespace lumarest::testing {

// A D-Bus session of its own with an unlocked gnome-keyring whose files live
// in a temporary home, so tests neither see nor disturb any other keyring.
// The keyring daemon ends with its bus, when this object is destroyed.
class PrivateSecretService {
public:
    enum class Keyring {
        unlocked,
        // None started: the bus starts gnome-keyring on first use, with no
        // login keyring and no way to ask for one (as on a fresh headless box).
        missing,
        // A program owns the Secret Service's name and never answers.
        silent,
    };

    explicit PrivateSecretService(Keyring keyring = Keyring::unlocked);
    ~PrivateSecretService();
    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    const std::string& busAddress() const { return busAddress_; }
    // The keyring daemon's home: its keyring files are under .local/share/keyrings.
    std::filesystem::path home() const { return dir_ / "home"; }
    // An environment for a child on this bus, with `home` as its HOME.
    std::vector<std::string> environmentFor(const std::filesystem::path& home) const;
    // What the platform's own tool finds for a QtKeychain entry, read outside our code.
    std::optional<std::string> lookup(const std::string& service, const std::string& key) const;

private:
    TempDir dir_;
    std::string busAddress_;
    std::optional<ChildProcess> bus_;
    std::optional<ChildProcess> silentService_;
};

// True when some file under `dir` contains `bytes`.
bool anyFileContains(const std::filesystem::path& dir, const std::string& bytes);

}  // namespace lumarest::testing
