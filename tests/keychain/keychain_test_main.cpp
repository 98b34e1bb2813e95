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

std::unique_ptr<PrivateSecretService> service;

class SecretServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        service = std::make_unique<PrivateSecretService>();
        setenv("DBUS_SESSION_BUS_ADDRESS", service->busAddress().c_str(), 1);
    }
    void TearDown() override { service.reset(); }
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
