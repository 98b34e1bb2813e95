/*
 * Feeds JSON-RPC lines to an MCP server that offers the ledger's tools, and compares the replies.
 * The tests call `handleLine`, which takes one message and returns one reply or nothing, except
 * the last, which runs the stream transport that splits input into lines and writes one reply per
 * line. Failures take two forms: a tool that refuses its arguments gives a normal result marked
 * `isError`, while a bad message gives a JSON-RPC `error` with a code. A refused message must not
 * stop the server from answering the next one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "application/ai/tools/container_tool_registry.h"
#include "application/mcp/mcp_server.h"
#include "application/mcp/mcp_stdio.h"
#include "core/reports/report_fixture.h"

namespace lumarest {
namespace {

using Json = nlohmann::ordered_json;

class McpServerTest : public testing::ReportTest {
protected:
    void SetUp() override {
        setToday({2025, 3, 15});
        store({testing::tx("t1", TxType::expense, 1999, {2025, 3, 2}, "food", "Pan")});
        server.emplace(toolRegistryFor(*container));
    }
    Json answer(const std::string& line) {
        const auto out = server->handleLine(line);
        EXPECT_TRUE(out) << line;
        return out ? *out : Json();
    }
    std::optional<McpServer> server;
};

TEST_F(McpServerTest, InitializeNegotiatesTheProtocolVersion) {
    const struct {
        const char* asked;
        const char* answered;
    } cases[] = {{"2025-06-18", "2025-06-18"}, {"2025-03-26", "2025-03-26"}, {"2024-11-05", "2024-11-05"},
                 {"2099-01-01", "2025-06-18"}};
    // The versions in the first three rows are echoed; the unknown `2099-01-01` is answered with
    // `2025-06-18` and is not an error.
    for (const auto& c : cases) {
        const auto reply = answer(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                                       {"params", {{"protocolVersion", c.asked}, {"capabilities", Json::object()},
                                                   {"clientInfo", {{"name", "t"}, {"version", "1"}}}}}}
                                      .dump());
        EXPECT_EQ(reply["result"]["protocolVersion"], c.answered);
        EXPECT_EQ(reply["result"]["capabilities"]["tools"]["listChanged"], false);
        EXPECT_EQ(reply["result"]["serverInfo"]["name"], "lumarest");
        EXPECT_EQ(reply["id"], 1);
    }
}

TEST_F(McpServerTest, ListsTheToolsWithTheirSchemasAndCallsThem) {
    const auto list = answer(R"({"jsonrpc":"2.0","id":"a","method":"tools/list"})");
    ASSERT_EQ(list["result"]["tools"].size(), 10u);
    EXPECT_EQ(list["id"], "a");
    EXPECT_EQ(list["result"]["tools"][2]["name"], "get_category_spend");
    EXPECT_EQ(list["result"]["tools"][2]["inputSchema"]["required"], Json::array({"category"}));

    const auto call = answer(
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"get_category_spend","arguments":{"category":"food"}}})");
    // The text is the tool's own output format, not JSON, and a successful result carries no
    // `isError` key. The stored 1999 appears as 19.99, and the month missing from the call is
    // taken from the fixed date.
    EXPECT_EQ(call["result"].dump(),
              R"({"content":[{"type":"text","text":"{category: food, month: 2025-03, amount: 19.99}"}]})");

    const auto refused = answer(R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"compare_months"}})");
    EXPECT_EQ(refused["result"]["content"][0]["text"], "Error: month_a y month_b son requeridos");
    EXPECT_EQ(refused["result"]["isError"], true);

    // A malformed month, which leaves the chat orchestrator as an exception, is turned into an
    // `isError` result here.
    const auto malformed = answer(
        R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"get_monthly_summary","arguments":{"month":"marzo"}}})");
    EXPECT_EQ(malformed["result"]["isError"], true);
    EXPECT_NE(malformed["result"]["content"][0]["text"].get<std::string>().find("Mes inválido"), std::string::npos);
}

TEST_F(McpServerTest, ProtocolErrorsAndNotifications) {
    // Codes follow the stage that fails: -32700 for text that does not parse, -32600 for a message
    // of the wrong shape, -32601 for an unknown method, -32602 for bad parameters. An unknown tool
    // is a parameter error, because the method `tools/call` itself exists.
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"{not json", -32700},
        {"[1,2]", -32600},
        {R"({"jsonrpc":"1.0","id":1,"method":"ping"})", -32600},
        {R"({"jsonrpc":"2.0","id":1})", -32600},
        {R"({"jsonrpc":"2.0","id":{"x":1},"method":"ping"})", -32600},
        {R"({"jsonrpc":"2.0","id":1,"method":"resources/list"})", -32601},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_weather"}})", -32602},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":5}})", -32602},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_debt_summary","arguments":[1]}})", -32602},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":[]})", -32602},
        {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})", -32602},
    };
    for (const auto& c : cases) EXPECT_EQ(answer(c.line)["error"]["code"], c.code) << c.line;

    EXPECT_EQ(answer(R"({"jsonrpc":"2.0","id":7,"method":"ping"})")["result"], Json::object());
    // A message without an id is a notification and gets no reply, even when its method would
    // normally return a result.
    EXPECT_FALSE(server->handleLine(R"({"jsonrpc":"2.0","method":"notifications/initialized"})"));
    EXPECT_FALSE(server->handleLine(R"({"jsonrpc":"2.0","method":"tools/list"})"));
    // A message with a `result` and no method is itself a reply, so it gets none.
    EXPECT_FALSE(server->handleLine(R"({"jsonrpc":"2.0","id":9,"result":{}})"));
}

TEST_F(McpServerTest, AMessageTooLongOrTooDeepIsRefusedUnreadAndTheNextIsServed) {
    // 64 levels of arguments in all: read, and refused by the tool as any wrong argument.
    const std::string call = R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":"get_monthly_summary","arguments":{"month":)";
    // The message, `params` and `arguments` objects are three levels, so 61 arrays make 64, the
    // deepest allowed; the 62 below make 65.
    const auto deepest = answer(call + std::string(61, '[') + std::string(61, ']') + "}}}");
    EXPECT_EQ(deepest["result"]["isError"], true);
    const struct {
        std::string name;
        std::string line;
        std::string reason;
    } refused[] = {
        {"65 levels", call + std::string(62, '[') + std::string(62, ']') + "}}}",
         "El JSON anida más de 64 niveles de objetos o listas."},
        {"a million levels", call + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}}}",
         "El JSON anida más de 64 niveles de objetos o listas."},
        {"over 4 MiB", R"({"jsonrpc":"2.0","id":6,"method":"ping","params":{"pad":")" + std::string(4 << 20, 'x') + "\"}}",
         "El JSON ocupa más de 4 MiB."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // The id is null even where the line has one, because the message is refused before it is
        // read.
        EXPECT_EQ(answer(c.line),
                  (Json{{"jsonrpc", "2.0"},
                        {"id", nullptr},
                        {"error", {{"code", -32600}, {"message", "Invalid Request"}, {"data", c.reason}}}}));
        EXPECT_EQ(answer(R"({"jsonrpc":"2.0","id":7,"method":"ping"})")["result"], Json::object());
    }
}

TEST_F(McpServerTest, TheLineTransportSkipsAnOverlongLineWithoutKeepingIt) {
    // The input has a line ending in `\r\n`, ten million braces, a line of spaces and a last line
    // without a newline. The blank line gets no reply, so three come out.
    std::istringstream in(R"({"jsonrpc":"2.0","id":1,"method":"ping"})" "\r\n" + std::string(10'000'000, '{') +
                          "\n  \n" R"({"jsonrpc":"2.0","id":2,"method":"ping"})");
    std::ostringstream out;
    serveMcpOverLines(*server, in, out);
    EXPECT_EQ(out.str(),
              R"({"jsonrpc":"2.0","id":1,"result":{}})"
              "\n"
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request","data":"La línea supera 4 MiB; se descartó sin leerla."}})"
              "\n"
              R"({"jsonrpc":"2.0","id":2,"result":{}})"
              "\n");
}

}  // namespace
}  // namespace lumarest
