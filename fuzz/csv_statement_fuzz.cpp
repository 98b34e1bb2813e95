// Statement CSVs from any bytes: decoding, the delimiter, the rows, the
// columns guessed and each row read. The only acceptable failure is
// StatementReadError; what is read must hold together.
#include <cstdlib>

#include "data/import/statement_source.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    try {
        const auto source = openStatementSource("fuzz.csv", std::string(reinterpret_cast<const char*>(data), size),
                                                StatementFormat::csv);
        const auto statement = readStatement(source);
        int last = 0;
        for (const auto& line : statement.lines) {
            if (line.sourceLine <= last || line.amount.isZero() || !isValidUtf8(line.description)) std::abort();
            last = line.sourceLine;
        }
        for (const auto& failed : statement.failed)
            if (failed.sourceLine < 1 || failed.reason.empty()) std::abort();
    } catch (const StatementReadError&) {
    }
    return 0;
}
