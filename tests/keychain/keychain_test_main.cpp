// The keychain tests run on a secret service of their own (see
// PrivateSecretService), started here before any test touches QtKeychain:
// QtKeychain connects to the session bus once per process.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "support/keychain_test_environment.h"

namespace lumarest::testing {
namespace {

// Ended only at exit, after the keychain thread has stopped (that thread is
// made later, so it is destroyed first): GDBus ends a process whose session
// bus goes away under a live connection.
std::unique_ptr<PrivateSecretService> service;

class SecretServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        service = std::make_unique<PrivateSecretService>();
        setenv("DBUS_SESSION_BUS_ADDRESS", service->busAddress().c_str(), 1);
    }
};

}  // namespace

const PrivateSecretService& secretService() { return *service; }

}  // namespace lumarest::testing

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a child that quit early must fail a test, not end the run
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new lumarest::testing::SecretServiceEnvironment);
    return RUN_ALL_TESTS();
}
