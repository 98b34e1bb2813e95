#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/http_client.h"

namespace lumarest::testing {

// The HttpError `action` throws; a test failure when it throws none.
inline std::optional<HttpError> httpErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const HttpError& e) {
        return e;
    }
    ADD_FAILURE() << "no HttpError";
    return std::nullopt;
}

}  // namespace lumarest::testing
