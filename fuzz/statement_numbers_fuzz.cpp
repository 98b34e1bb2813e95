// Amounts and dates as statements write them, from any text: never a crash,
// only real calendar days, amounts within bounds that read back as written,
// and guesses that never fail.
#include <cstdlib>
#include <vector>

#include "data/import/statement_numbers.h"
#include "domain/usecases/import/amount_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto mark : {DecimalMark::point, DecimalMark::comma}) {
        const auto amount = parseStatementAmount(text, mark);
        if (!amount) continue;
        if (amount->cents() > 100000000000099 || amount->cents() < -100000000000099) std::abort();
        if (parseStatementAmount(plainAmount(*amount), DecimalMark::point) != amount) std::abort();
    }
    for (const auto order : {DateOrder::dayFirst, DateOrder::monthFirst, DateOrder::yearFirst}) {
        const auto date = parseStatementDate(text, order);
        if (!date) continue;
        if (date->year() < 1000 || date->year() > 9999 || date->month() < 1 || date->month() > 12 || date->day() < 1 ||
            date->day() > DateOnly::daysInMonth(date->year(), date->month()))
            std::abort();
    }
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    (void)guessDecimalMark(pieces, DecimalMark::point);
    (void)guessDateOrder(pieces, DateOrder::dayFirst);
    return 0;
}
