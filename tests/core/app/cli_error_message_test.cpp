// How lumarest-cli words an error that ends a command.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <new>
#include <system_error>

#include "cli/error_message.h"
#include "data/database/database_error.h"

namespace lumarest {
namespace {

// The program's own exceptions carry text meant for the user and are shown after a plain prefix;
// the database error's code 5 is left out. Other exceptions get a Spanish sentence with the
// library's text in parentheses.
TEST(CliErrorMessage, OwnErrorsAreShownAsTheyAreAndLibraryTextOnlyAsDetail) {
    EXPECT_EQ(errorMessage(DatabaseError(5, "La base de datos está bloqueada")), "Error: La base de datos está bloqueada");
    EXPECT_EQ(errorMessage(StoredDataError("Dato dañado en transactions")), "Error: Dato dañado en transactions");
    EXPECT_EQ(errorMessage(std::bad_alloc()), "Error: memoria insuficiente para completar la operación");

    std::string jsonError;
    try {
        (void)nlohmann::json(std::string("caf\xe9")).dump();
    } catch (const nlohmann::json::exception& e) {
        jsonError = errorMessage(e);
    }
    // rfind with position 0 returns 0 only if the text starts with the prefix.
    EXPECT_EQ(jsonError.rfind("Error inesperado; no se completó la operación ([json.exception.type_error.316]", 0), 0u)
        << jsonError;

    const auto system = errorMessage(std::system_error(std::make_error_code(std::errc::no_space_on_device), "write"));
    // Only the start is compared, since the system's wording after it varies by platform.
    EXPECT_EQ(system.rfind("Error del sistema (write: ", 0), 0u) << system;
    EXPECT_EQ(errorMessage(std::out_of_range("map::at")), "Error inesperado; no se completó la operación (map::at)");
}

}  // namespace
}  // namespace lumarest
