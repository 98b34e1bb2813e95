/*
 * Maps a free-text question to a tool by looking for fixed Spanish phrases in it. The question is
 * lowered once, then compared with the table row by row, and the tool name of the first hit is
 * looked up in the registry given to the router. The phrases must themselves be in lower case and
 * carry their accents, since just the question is converted.
 */
#include "application/ai/tool_router.h"

#include <array>
#include <vector>
#include <string>

#include <utf8proc.h>

namespace lumarest {

namespace {

// The views point at string literals, so a row owns no text and stays valid for the whole run.
struct KeywordRow {
    std::string_view toolName;
    std::vector<std::string_view> keywords;
};

// Tried in this order; get_category_spend, compare_months and get_transactions_detail have no keywords.
const std::array<KeywordRow, 7> kKeywordTable = {{
    {"get_balance_overview", {"cuánto tengo", "balance total", "saldo total"}},
    {"get_monthly_summary", {"cuánto gasté este mes", "resumen del mes", "ingresos y gastos"}},
    {"get_recent_transactions", {"últimas transacciones", "movimientos recientes", "qué compré"}},
    {"get_debt_summary", {"cuánto debo", "me deben", "deudas"}},
    {"get_recurring_charges", {"suscripciones", "cargos recurrentes", "pagos fijos"}},
    {"get_budget_status", {"presupuesto"}},
    {"search_transactions", {"cuánto gasté en", "top gastos", "top 5 gastos", "busca"}},
}};

// Every letter in lower case, accented capitals included; bytes that are not valid UTF-8 stay as they are.
std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        // A length of zero or less means no character could be decoded at this position. Copying
        // one byte and moving on by one guarantees progress and lets decoding pick up again at the
        // next valid character.
        if (length <= 0) {
            out += text[i++];
            continue;
        }
        // Four bytes are enough for any UTF-8 character. The lowered form may differ in length
        // from the original, so the output grows by `written` while the input advances by
        // `length`.
        utf8proc_uint8_t encoded[4];
        const auto written = utf8proc_encode_char(utf8proc_tolower(c), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

std::shared_ptr<const LlmTool> ToolRouter::classify(std::string_view text) const {
    const std::string lowered = lowerCase(text);
    // Row order settles questions that match twice: "Resumen del mes y deudas" gives
    // get_monthly_summary, because that row precedes get_debt_summary. "¿Cuánto gasté en comida?"
    // passes the monthly row, whose phrase continues with "este mes", and reaches
    // search_transactions. Matching is by substring, so "buscar" also hits "busca".
    for (const auto& row : kKeywordTable)
        for (const auto keyword : row.keywords)
            if (lowered.find(keyword) != std::string::npos) return findTool(tools_, row.toolName);
    return nullptr;
}

}  // namespace lumarest
