/*
 * Drives the tool, config and mcp commands through the real command line. Each test has its own
 * temporary data directory, so what one run() writes, such as an account or a setting, is what the
 * next one reads. Across the tests the exit status separates a completed command (0), a refused
 * value or absent setting (1) and a mistake in the command itself (2).
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/cli_runner.h"

namespace lumarest {
namespace {


class AssistantCliTest : public ::testing::Test {
protected:
    testing::TempDir dir;

    testing::CliRun run(std::vector<std::string> args, const testing::CliOptions& options = {}) {
        args.insert(args.begin(), {"--data-dir", dir.path().string()});
        return testing::runCli(dir, std::move(args), options);
    }
};

TEST_F(AssistantCliTest, ToolPrintsTheResultTextTheModelWouldReceive) {
    ASSERT_EQ(run({"account", "add", "--name", "Ahorros", "--balance", "250.00"}).status, 0);
    ASSERT_EQ(run({"tx", "add", "--type", "expense", "--amount", "12.50", "--account", "Ahorros", "--description", "Café",
                    "--category", "food", "--date", "2025-03-07"})
                  .status,
              0);

    // The month is given as 2025-3 and comes back as 2025-03, so a one-digit month is accepted and
    // normalized. With a single expense of 12.50 the month's balance is 0.0 - 12.5 = -12.5.
    const auto summary = run({"tool", "get_monthly_summary", R"({"month": "2025-3"})"});
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(summary.out, "{month: 2025-03, income: 0.0, expense: 12.5, balance: -12.5, by_category: {food: 12.5}}\n");

    // The account's balance follows the expense: 250.00 - 12.50 = 237.5.
    const auto balance = run({"tool", "get_balance_overview"});
    EXPECT_EQ(balance.out, "{total_own_balance: 237.5, accounts: [{name: Ahorros, balance: 237.5}], cards: []}\n");

    // An error result is an answer, not a failure.
    const auto refused = run({"tool", "search_transactions", R"({"type": "Expense"})"});
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.out, "Error: type inválido: Expense\n");
}

TEST_F(AssistantCliTest, ToolListAndMistakes) {
    const auto list = run({"tool", "--list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out,
              "get_balance_overview\nget_monthly_summary\nget_category_spend\nget_recent_transactions\n"
              "get_debt_summary\nget_recurring_charges\nget_budget_status\ncompare_months\n"
              "get_transactions_detail\nsearch_transactions\n");

    // Well-formed arguments with an unacceptable value give status 1. Broken JSON, JSON that is
    // not an object, an unknown tool or no tool at all give 2. The nested case is 5 + 60,000 +
    // 60,000 + 1 = 120,006 bytes, which still fits in the 128 KiB Linux allows for one argument,
    // so it reaches the program and fails on depth.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"tool", "get_monthly_summary", R"({"month": "2025"})"}, 1, "Mes inválido en month: \"2025\""},
        {{"tool", "get_recent_transactions", R"({"limit": -3})"}, 1, "limit debe estar entre 0 y 2147483647"},
        {{"tool", "get_monthly_summary", "{month:"}, 2, "Argumentos JSON mal formados"},
        {{"tool", "get_debt_summary", R"({"x":)" + std::string(60'000, '[') + std::string(60'000, ']') + "}"}, 2,
         "Argumentos JSON rechazados: El JSON anida más de 64 niveles de objetos o listas."},
        {{"tool", "get_monthly_summary", "[]"}, 2, "deben ser un objeto JSON"},
        {{"tool", "get_weather"}, 2, "Herramienta desconocida: get_weather"},
        {{"tool"}, 2, "uso: lumarest-cli tool"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        // Messages are cut to 80 characters, or the nested case would flood the log with brackets.
        EXPECT_EQ(r.status, c.status) << c.args.back().substr(0, 80);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.back().substr(0, 80) << ": " << r.err;
        // Nothing may reach standard output on failure, so a caller piping it never takes an error
        // for a result.
        EXPECT_TRUE(r.out.empty()) << c.args.back().substr(0, 80);
    }
}

TEST_F(AssistantCliTest, ConfigStoresOnlyAllowedValuesForKnownKeys) {
    // A known key that was never set is reported through status 1 with no output, which differs
    // from an unknown key, status 2 below.
    const auto absent = run({"config", "get", "language_code"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(absent.out.empty());

    const struct {
        const char* key;
        const char* value;
    } accepted[] = {{"language_code", "en"},       {"llm_provider_type", "ollama"},
                    {"monthly_budget", "50000"},   {"ollama_url", "http://localhost:11434"},
                    {"llm_model_name", "llama3.2"}, {"sync_last_synced_at", "2025-03-07T12:34:56.789Z"},
                    {"theme_mode", "dark"},        {"backup_frequency", "weekly"}};
    for (const auto& c : accepted) {
        EXPECT_EQ(run({"config", "set", c.key, c.value}).status, 0) << c.key;
        // What is read back is the value exactly as typed, plus a newline.
        EXPECT_EQ(run({"config", "get", c.key}).out, std::string(c.value) + "\n");
    }

    // Choices are matched by exact case (Gemini is refused), the budget is a whole number of cents
    // (50000 is 500.00, 12.50 is refused), the URL needs its scheme, and a moment needs time and
    // zone, not just a date. The byte e9 is é in Latin-1 but incomplete as UTF-8. Bad values give
    // 1; unknown keys and missing words give 2.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } refused[] = {
        {{"config", "set", "language_code", "fr"}, 1, "Valor inválido \"fr\": se espera uno de es, en."},
        {{"config", "set", "llm_provider_type", "Gemini"}, 1, "se espera uno de gemini, anthropic, openai, ollama"},
        {{"config", "set", "monthly_budget", "12.50"}, 1, "centavos"},
        {{"config", "set", "sync_enabled", "yes"}, 1, "true, false"},
        {{"config", "set", "ollama_url", "localhost:11434"}, 1, "http://"},
        {{"config", "set", "backup_last_backup_at", "2025-03-07"}, 1, "momento UTC"},
        {{"config", "set", "llm_model_name", "caf\xe9"}, 1, "El valor de llm_model_name no es texto UTF-8 válido"},
        {{"config", "set", "api_key", "abc"}, 2, "Clave de configuración desconocida: api_key"},
        {{"config", "get", "nada"}, 2, "Clave de configuración desconocida: nada"},
        {{"config", "set", "language_code"}, 2, "uso: lumarest-cli config"},
    };
    for (const auto& c : refused) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.back() << ": " << r.err;
    }
    // Refusals left the stored values alone.
    EXPECT_EQ(run({"config", "get", "language_code"}).out, "en\n");
    EXPECT_EQ(run({"config", "get", "monthly_budget"}).out, "50000\n");
}

TEST_F(AssistantCliTest, McpAnswersOneLinePerRequestOnStdout) {
    const auto requests = dir / "requests.jsonl";
    {
        std::ofstream out(requests);
        // Five input lines yield three replies. The notification has no id and gets none, the
        // blank line is skipped, the request ending in CR LF is read like any other, and the
        // garbage line is answered with a null id because no id could be read from it.
        out << R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05","capabilities":{},"clientInfo":{"name":"t","version":"1"}}})"
            << "\n"
            << R"({"jsonrpc":"2.0","method":"notifications/initialized"})" << "\n\n"
            << R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"get_debt_summary","arguments":{}}})"
            << "\r\n"
            << "garbage\n";
    }
    const auto r = run({"mcp"}, {.input = requests});
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so any stray log line on standard output, which would break
    // the protocol for a client, fails the test.
    EXPECT_EQ(r.out,
              R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2024-11-05","capabilities":{"tools":{"listChanged":false}},"serverInfo":{"name":"lumarest","version":"0.1.0"},"instructions":"Herramientas de solo lectura sobre el libro de finanzas personales de Lumarest. Los montos están en dólares; los meses son YYYY-MM y las fechas YYYY-MM-DD."}})"
              "\n"
              R"({"jsonrpc":"2.0","id":2,"result":{"content":[{"type":"text","text":"{total_owed_by_me: 0.0, total_owed_to_me: 0.0, pending_debts: []}"}]}})"
              "\n"
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"
              "\n");
}

TEST_F(AssistantCliTest, McpRefusesAHugeLineAndAMillionLevelRequestThenServesTheNext) {
    // Together 2,000,000 bytes, below the 4 MiB (4,194,304 byte) line limit. The request therefore
    // passes the length check and is stopped by the depth limit of 64, so each limit is exercised
    // separately.
    const std::string deepArguments = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const auto requests = dir / "hostile.jsonl";
    {
        std::ofstream out(requests);
        // About 10,000,000 bytes, over the line limit. The rest of the line has to be discarded up
        // to its newline, or its tail would be taken for further requests.
        out << R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"pad":")" << std::string(10'000'000, 'x')
            << "\"}}\n"
            << R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"get_debt_summary","arguments":)"
            << deepArguments << "}}\n"
            << R"({"jsonrpc":"2.0","id":3,"method":"ping"})" << "\n";
    }
    const auto r = run({"mcp"}, {.input = requests});
    EXPECT_EQ(r.status, 0) << r.err;
    // The two refused requests carry ids 1 and 2, yet are answered with a null id. The reply to id
    // 3 shows that the session survives both.
    EXPECT_EQ(r.out,
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request","data":"La línea supera 4 MiB; se descartó sin leerla."}})"
              "\n"
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request","data":"El JSON anida más de 64 niveles de objetos o listas."}})"
              "\n"
              R"({"jsonrpc":"2.0","id":3,"result":{}})"
              "\n");
}

}  // namespace
}  // namespace lumarest
