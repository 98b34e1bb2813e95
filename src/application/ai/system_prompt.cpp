/*
 * Holds the fixed instructions given to the language model: a system prompt in two languages and
 * an extra instruction for the router's fallback. The prompt is picked by language code and handed
 * out as an owned string, while the fallback instruction is a view of a literal that stays valid
 * for the whole run.
 */
#include "application/ai/system_prompt.h"

namespace lumarest {

namespace {

// This text and the Spanish one state the same rules, so a change to one belongs in the other too.
// Both spell out the number of tools and the name get_transactions_detail, which have to agree
// with the registered tools, because the model calls a tool by the name it reads.
constexpr std::string_view kEnglishPrompt =
    "You are a read-only financial assistant. You have 10 tools available: balance overview, monthly summary, "
    "spending by category, recent transactions, debt summary, recurring charges, monthly spending budget status, "
    "month comparison, detailed transactions for a month, and transaction search by text and date range. Use the "
    "appropriate specific tool to answer each financial question. If a question does not exactly match any specific "
    "tool, use get_transactions_detail to get real data and analyze it yourself — never make up numbers, patterns, or "
    "transactions that are not in the data you received from a tool.";

constexpr std::string_view kSpanishPrompt =
    "Eres un asistente financiero de solo lectura. Tienes 10 herramientas disponibles: balance general, resumen "
    "mensual, gasto por categoría, transacciones recientes, resumen de deudas, cargos recurrentes, estado del "
    "presupuesto mensual de gastos, comparación entre meses, transacciones detalladas de un mes, y búsqueda de "
    "transacciones por texto y rango de fechas. Usa la herramienta específica adecuada para responder cada pregunta "
    "financiera del usuario. Si una pregunta no calza exactamente con ninguna tool específica, usa "
    "get_transactions_detail para obtener datos reales y analízalos tú mismo — nunca inventes cifras, patrones ni "
    "transacciones que no estén en los datos que recibiste de una tool.";

}  // namespace

// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what lets other files link to it.
const std::string_view kRouterFallbackInstruction =
    "No se encontró una función específica para esta pregunta. Tienes las transacciones detalladas del mes como "
    "contexto, pero NO inventes cifras, categorías ni \"gastos hormiga\" que no estén literalmente en esos datos. Si "
    "no puedes responder con esos datos, dilo explícitamente y sugiere qué sí puedes calcular (balance, gastos por "
    "categoría, deudas, presupuesto, etc.).";

std::string buildSystemPrompt(std::string_view languageCode) {
    // The comparison is exact and case-sensitive: "en" selects English, while "EN", "en-US" and an
    // empty code select Spanish.
    return std::string(languageCode == "en" ? kEnglishPrompt : kSpanishPrompt);
}

}  // namespace lumarest
