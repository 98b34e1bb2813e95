#pragma once

// What the ledger tests share beyond the test ledger: readable entities in
// failure messages, and the forms in which values read back.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "domain/failures/result.h"
#include "support/ledger_fixture.h"

namespace lumarest {

// Entities print as their diagnostic text in test failures.
template <class Entity>
    requires requires(const Entity& e) { e.toString(); }
void PrintTo(const Entity& entity, std::ostream* out) {
    *out << entity.toString();
}

}  // namespace lumarest

namespace lumarest::testing {

// What an entity reads back as: time stamps are kept in whole seconds.
template <class Entity>
Entity asStored(Entity entity) {
    entity.createdAt = std::chrono::floor<std::chrono::seconds>(entity.createdAt);
    return entity;
}

// The failure's diagnostic text, or "success": one readable value to compare.
template <class T>
std::string outcome(const Result<T>& result) {
    return result.isSuccess() ? "success" : result.failure().toString();
}

}  // namespace lumarest::testing
