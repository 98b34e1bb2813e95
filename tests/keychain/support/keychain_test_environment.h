#pragma once

#include "private_secret_service.h"

namespace lumarest::testing {

// The private secret service of this test program, started before the first
// test; this process's own D-Bus session address points at it.
const PrivateSecretService& secretService();

}  // namespace lumarest::testing
