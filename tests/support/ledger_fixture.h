#pragma once

#include <gtest/gtest.h>

#include "support/test_ledger.h"

namespace lumarest::testing {

// The test ledger as a GoogleTest fixture: a fresh file for every test.
class LedgerTest : public ::testing::Test, public TestLedger {};

}  // namespace lumarest::testing
