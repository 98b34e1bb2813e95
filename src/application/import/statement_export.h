#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "domain/failures/result.h"
#include "domain/usecases/import/import_target.h"

namespace lumarest {

class AppContainer;

// Which transactions an export writes: those dated within the range (either
// end may be open), of one account or card when one is named.
struct ExportSelection {
    std::optional<DateOnly> from;
    std::optional<DateOnly> to;
    std::optional<ImportTarget> holder;
};

// Writes the selected transactions, oldest first, to `file` as a statement
// CSV (see statementCsv) all at once (writeFileAtomically), and returns how
// many. Reads in one job on the ledger worker; blocks. Failure: notFound
// ("Account" or "Card") for the holder. Throws std::runtime_error with a
// Spanish message when the file cannot be written.
Result<std::size_t> exportStatementCsv(AppContainer& container, const std::filesystem::path& file,
                                       const ExportSelection& selection);

}  // namespace lumarest
