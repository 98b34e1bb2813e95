#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/usecases/import/statement.h"
#include "domain/usecases/import/statement_source.h"

namespace lumarest {

// The bytes of the file, refused past kMaxStatementBytes. Throws
// StatementReadError when it cannot be read, is too large or is empty.
std::string readStatementBytes(const std::filesystem::path& file);

// OFX when the bytes hold an OFX header or <OFX>, QIF when they start with a
// "!Type:", "!Account" or "!Option" line, else CSV.
StatementFormat detectStatementFormat(std::string_view bytes);

// Opens the bytes as `format` (detected when absent). Throws StatementReadError
// for a file that is not text, is empty, or a CSV without movements.
StatementSource openStatementSource(std::string fileName, std::string bytes,
                                    std::optional<StatementFormat> format = std::nullopt);

// The statement the source holds (a CSV read with its mapping, checked
// first). Throws StatementReadError when the file or the mapping cannot be read.
BankStatement readStatement(const StatementSource& source);

}  // namespace lumarest
