// QIF files from any bytes: the sections, records and their fields. The only
// acceptable failure is StatementReadError; what is read must hold together.
#include <cstdlib>

#include "data/import/qif_reader.h"
#include "data/import/text_decoding.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    try {
        const auto text = decodeStatementText(std::string_view(reinterpret_cast<const char*>(data), size)).text;
        const auto statement = readQifStatement(text);
        for (const auto& line : statement.lines)
            if (line.sourceLine < 1 || line.amount.isZero() || !isValidUtf8(line.description) ||
                !isValidUtf8(line.fileCategory))
                std::abort();
    } catch (const StatementReadError&) {
    }
    return 0;
}
