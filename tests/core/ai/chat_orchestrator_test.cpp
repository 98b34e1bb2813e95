/*
 * Tests the chat loop from a question to the stored answer, then the keyword router and the system
 * prompt on their own. Each chat test builds an orchestrator, scripts the model's replies in the
 * order they will be requested, and then asks. One question can use two replies: the first may
 * request a tool, whose result goes into the history, and the second is the answer built on it.
 * The checks read what the listener received, what the provider was sent and what the history
 * holds, also after errors and cancellations.
 */
#include <gtest/gtest.h>

#include "application/ai/chat_orchestrator.h"
#include "application/ai/system_prompt.h"
#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_arguments.h"
#include "core/ai/scripted_provider.h"
#include "core/reports/report_fixture.h"
#include "domain/ai/ai_exception.h"

namespace lumarest {
namespace {

using testing::ScriptedProvider;
using Json = nlohmann::ordered_json;

// The id defaults to a fixed value that the tests compare later; passing `std::nullopt` scripts a
// call that carries no id.
LlmResponse toolCall(std::string name, Json arguments, std::optional<std::string> id = "call-1") {
    return LlmResponse::toolCall({std::move(name), std::move(arguments), std::move(id)});
}

// The orchestrator over the real tools of a real ledger file, with a scripted model.
class ChatOrchestratorTest : public testing::ReportTest {
protected:
    void SetUp() override {
        setToday({2025, 3, 15});
        store({testing::tx("t1", TxType::expense, 1250, {2025, 3, 2}, "food", "Pan")});
    }

    // Must run before `ask`, which dereferences `orchestrator_`. A call replaces both the provider
    // and the orchestrator, so scripts and history start fresh. The capabilities decide who picks
    // the tool: with `functionCalling` the model does, without it the keyword router.
    ChatOrchestrator& orchestrator(std::set<LlmCapability> capabilities = {LlmCapability::chat,
                                                                           LlmCapability::functionCalling}) {
        provider = std::make_shared<ScriptedProvider>(std::move(capabilities));
        orchestrator_.emplace(provider, buildSystemPrompt("es"), toolRegistryFor(*container), *clock);
        return *orchestrator_;
    }
    // Sends `text`, collecting every emitted answer-so-far.
    std::vector<std::string> ask(const std::string& text, std::size_t stopAfter = SIZE_MAX) {
        std::vector<std::string> emitted;
        orchestrator_->sendMessage(text, [&](const std::string& soFar) {
            emitted.push_back(soFar);
            // The piece is stored before the limit is checked, so `stopAfter = 1` collects one
            // piece and then returns false, which tells the orchestrator to stop. The default
            // limit is too large to be reached.
            return emitted.size() < stopAfter;
        });
        return emitted;
    }
    std::vector<ChatRole> roles() const {
        std::vector<ChatRole> out;
        for (const auto& m : orchestrator_->history()) out.push_back(m.role);
        return out;
    }

    std::shared_ptr<ScriptedProvider> provider;
    std::optional<ChatOrchestrator> orchestrator_;
};

// The order matters: the list is compared element by element with the names offered to the model,
// and it also gives the registry order for the router test.
const std::vector<std::string> kAllToolNames = {
    "get_balance_overview", "get_monthly_summary",  "get_category_spend",     "get_recent_transactions",
    "get_debt_summary",     "get_recurring_charges", "get_budget_status",     "compare_months",
    "get_transactions_detail", "search_transactions"};

TEST_F(ChatOrchestratorTest, ATextAnswerIsStreamedWholeSoFarAndStored) {
    orchestrator();
    provider->scriptText({"Hola", "", ", Ana"});
    // The listener gets the accumulated text, not the new piece, so the empty piece repeats `Hola`
    // and the third call carries `Hola, Ana`.
    EXPECT_EQ(ask("¿Hola?"), (std::vector<std::string>{"Hola", "Hola", "Hola, Ana"}));

    ASSERT_EQ(provider->requests.size(), 1u);
    EXPECT_EQ(provider->requests[0].toolNames, kAllToolNames);
    const auto& sent = provider->requests[0].conversation;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].role, ChatRole::system);
    EXPECT_EQ(sent[0].content, buildSystemPrompt("es"));
    EXPECT_EQ(sent[1].content, "¿Hola?");
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user, ChatRole::assistant}));
    EXPECT_EQ(orchestrator_->history().back().content, "Hola, Ana");
    EXPECT_EQ(orchestrator_->history().back().timestamp, clock->now());
}

TEST_F(ChatOrchestratorTest, OneToolRunThenTheModelIsAskedAgainWithoutTools) {
    orchestrator();
    // Text before the call is dropped; a second call in the same answer is never read.
    provider->script({{LlmResponse::text("Déjame ver"), toolCall("get_monthly_summary", {{"month", "2025-03"}}),
                       toolCall("get_debt_summary", Json::object(), "call-2")}});
    provider->scriptText({"Gastaste ", "12.50"});
    // The text starts over with the second answer: `Déjame ver` was already shown, but `Gastaste `
    // is not appended to it.
    EXPECT_EQ(ask("¿Cuánto gasté?"), (std::vector<std::string>{"Déjame ver", "Gastaste ", "Gastaste 12.50"}));

    ASSERT_EQ(provider->requests.size(), 2u);
    // Two of the three pieces arrive, the text and the first call. The provider records the stop
    // as the listener's, since the orchestrator itself ends the stream once it has a call.
    EXPECT_EQ(provider->requests[0].piecesDelivered, 2u);
    EXPECT_TRUE(provider->requests[0].stoppedByListener);
    // The empty tool list on the follow-up request keeps the model from asking for another tool,
    // so one question runs at most one.
    EXPECT_TRUE(provider->requests[1].toolNames.empty());

    const auto& history = orchestrator_->history();
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user, ChatRole::assistant, ChatRole::tool,
                                    ChatRole::assistant}));
    EXPECT_EQ(history[2].content, "");
    ASSERT_TRUE(history[2].requestedToolCall);
    EXPECT_EQ(*history[2].requestedToolCall,
              (ToolInvocationData{"get_monthly_summary", {{"month", "2025-03"}}, "call-1"}));
    EXPECT_EQ(history[3].content,
              "{month: 2025-03, income: 0.0, expense: 12.5, balance: -12.5, by_category: {food: 12.5}}");
    EXPECT_EQ(history[3].toolName, "get_monthly_summary");
    EXPECT_EQ(history[3].toolCallId, "call-1");
    EXPECT_EQ(history[4].content, "Gastaste 12.50");
    // The second request carried everything up to the tool result; only the last message, the
    // answer it produced, came later.
    EXPECT_EQ(provider->requests[1].conversation, std::vector<ChatMessage>(history.begin(), history.end() - 1));
}

TEST_F(ChatOrchestratorTest, AnUnknownToolIsReportedToTheModelAndAToolCallInTheSecondAnswerIsIgnored) {
    orchestrator();
    // A tool that does not exist raises no exception: its error text becomes the tool message, and
    // the model gets a second turn to answer from it.
    provider->script({{toolCall("get_weather", {{"city", "Lima"}}, std::nullopt)}});
    provider->script({{LlmResponse::text("No puedo ver el clima."), toolCall("get_balance_overview", Json::object())}});
    ask("¿Llueve?");
    const auto& history = orchestrator_->history();
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[3].content, "Error: Herramienta desconocida: get_weather");
    EXPECT_EQ(history[3].toolName, "get_weather");
    EXPECT_EQ(history[3].toolCallId, std::nullopt);
    EXPECT_EQ(history[4].content, "No puedo ver el clima.");
    EXPECT_TRUE(provider->requests[1].toolNames.empty());
    // Both pieces count as delivered: in the second answer a tool call is skipped over and does
    // not stop the stream, unlike in the first.
    EXPECT_EQ(provider->requests[1].piecesDelivered, 2u);
}

TEST_F(ChatOrchestratorTest, TheSecondQuestionCarriesTheWholeHistoryWithOneSystemPrompt) {
    orchestrator();
    provider->script({{toolCall("get_balance_overview", Json::object())}});
    provider->scriptText({"Tienes 0."});
    ask("¿Cuánto tengo?");
    // An answer with no pieces never calls the listener, so the apology checked at the end is seen
    // only in the history.
    provider->scriptText({});
    EXPECT_TRUE(ask("¿Y ahora?").empty());

    const auto& sent = provider->requests[2].conversation;
    std::vector<ChatRole> sentRoles;
    for (const auto& m : sent) sentRoles.push_back(m.role);
    EXPECT_EQ(sentRoles, (std::vector{ChatRole::system, ChatRole::user, ChatRole::assistant, ChatRole::tool,
                                      ChatRole::assistant, ChatRole::user}));
    EXPECT_EQ(sent.back().content, "¿Y ahora?");
    // An answer without text is stored as the fixed apology.
    EXPECT_EQ(orchestrator_->history().back().content, "No pude generar una respuesta.");
}

TEST_F(ChatOrchestratorTest, ProviderErrorsBecomeAiExceptionsAndTheHistoryKeepsWhatCameBefore) {
    orchestrator();
    // The script delivers `Par` and then throws, so the failure arrives in the middle of an
    // answer. The partial text is not stored.
    provider->script({{LlmResponse::text("Par")}, [] { throw AiException::timeout(); }});
    try {
        ask("uno");
        FAIL();
    } catch (const AiException& e) {
        EXPECT_EQ(e, AiException::timeout());
        EXPECT_EQ(chatErrorMessage(std::current_exception()), "La consulta tardó demasiado. Intenta de nuevo.");
    }
    // The question stays although it got no answer, which is why the second question below follows
    // it as two user messages in a row.
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user}));

    provider->script({{toolCall("get_debt_summary", Json::object())}});
    // This time the failure hits the follow-up request, after the tool has run, and the exception
    // is a plain `std::runtime_error` that must be wrapped.
    provider->script({{}, [] { throw std::runtime_error("HTTP 502 from upstream"); }});
    try {
        ask("dos");
        FAIL();
    } catch (const AiException& e) {
        EXPECT_EQ(e, AiException::unknown("HTTP 502 from upstream"));
        EXPECT_EQ(e.message(), "Ocurrió un error inesperado. Intenta de nuevo.");
    }
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user, ChatRole::user, ChatRole::assistant,
                                    ChatRole::tool}));
}

TEST_F(ChatOrchestratorTest, ToolErrorsPassThroughAfterTheToolRequest) {
    orchestrator();
    // `marzo` is not in the `2025-03` form used elsewhere. Unlike an unknown tool, this error
    // leaves `sendMessage` as an exception, and it keeps its own type `ToolArgumentError`.
    provider->script({{toolCall("get_monthly_summary", {{"month", "marzo"}})}});
    try {
        ask("¿Y marzo?");
        FAIL();
    } catch (const ToolArgumentError& e) {
        EXPECT_EQ(chatErrorMessage(std::current_exception()), "Ocurrió un error inesperado. Intenta de nuevo.");
    }
    // The assistant's request is stored before the tool runs, so it remains without a tool message
    // after it, and the model is not asked again.
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user, ChatRole::assistant}));
    EXPECT_EQ(provider->requests.size(), 1u);
}

TEST_F(ChatOrchestratorTest, AListenerThatStopsCancelsTheTransferAndLeavesTheHistory) {
    orchestrator();
    provider->scriptText({"a", "b", "c"});
    EXPECT_EQ(ask("uno", 1), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(provider->requests[0].stoppedByListener);
    EXPECT_EQ(provider->requests[0].piecesDelivered, 1u);
    EXPECT_EQ(roles(), (std::vector{ChatRole::system, ChatRole::user}));

    // Stopping during the final answer: the tool exchange stays, no assistant reply.
    provider->script({{toolCall("get_debt_summary", Json::object())}});
    provider->scriptText({"x", "y"});
    EXPECT_EQ(ask("dos", 1), (std::vector<std::string>{"x"}));
    // The request and its result were complete before `x` arrived, so only the unfinished answer
    // is missing.
    EXPECT_EQ(roles().back(), ChatRole::tool);
}

TEST_F(ChatOrchestratorTest, WithoutFunctionCallingTheRouterPicksTheToolAndNoToolsAreOffered) {
    orchestrator({LlmCapability::chat, LlmCapability::streaming});
    provider->scriptText({"Tienes cero."});
    ask("¿Cuánto tengo en total?");
    auto history = orchestrator_->history();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[2].role, ChatRole::tool);
    EXPECT_EQ(history[2].toolName, "get_balance_overview");
    // The router chose the tool, so there is no model request and no id to repeat.
    EXPECT_EQ(history[2].toolCallId, std::nullopt);
    EXPECT_EQ(history[2].content, "{total_own_balance: 0.0, accounts: [], cards: []}");
    EXPECT_TRUE(provider->requests[0].toolNames.empty());

    // No keyword: the month's detail, then the fallback instruction.
    provider->scriptText({"No sé."});
    ask("Hola");
    history = orchestrator_->history();
    ASSERT_EQ(history.size(), 9u);
    EXPECT_EQ(history[5].content, "Hola");
    EXPECT_EQ(history[6].toolName, "get_transactions_detail");
    EXPECT_EQ(history[6].content, "{truncated: false, transactions: [{type: expense, amount: 12.5, category: food, "
                                  "description: Pan, date: 2025-03-02}]}");
    EXPECT_EQ(history[7].role, ChatRole::system);
    EXPECT_EQ(history[7].content, kRouterFallbackInstruction);
    EXPECT_EQ(history[8].content, "No sé.");
}

TEST(ToolRouter, KeywordRowsAreTriedInOrderOnTheLoweredText) {
    const auto registry = [] {
        ToolRegistry tools;
        struct Named : LlmTool {
            std::string n;
            explicit Named(std::string name) : n(std::move(name)) {}
            const std::string& name() const override { return n; }
            const std::string& description() const override { return n; }
            const nlohmann::ordered_json& parametersSchema() const override {
                static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
                return empty;
            }
            ToolResult execute(const nlohmann::ordered_json&) const override { return ToolResult::error(n); }
        };
        for (const auto& name : kAllToolNames) tools.push_back(std::make_shared<Named>(name));
        return tools;
    }();
    const ToolRouter router(registry);
    // The rows fix the precedence: `Presupuesto y deudas` matches debts before budget, and adding
    // `este mes` moves `Cuánto gasté en comida` from search to the monthly summary. Capital
    // letters, even `Á`, are lowered, but accents count, so `cuanto tengo` finds nothing. The
    // bytes `\xff\xfe` are not valid UTF-8 and must not prevent the later keyword from matching.
    const struct {
        const char* question;
        const char* tool;  // null: none
    } cases[] = {
        {"¿Cuánto tengo en total?", "get_balance_overview"},
        {"¿CUÁNTO TENGO?", "get_balance_overview"},
        {"cuanto tengo", nullptr},
        {"Resumen del mes por favor", "get_monthly_summary"},
        {"¿Qué compré ayer?", "get_recent_transactions"},
        {"Presupuesto y deudas", "get_debt_summary"},
        {"mis SUSCRIPCIONES", "get_recurring_charges"},
        {"¿voy bien con el presupuesto?", "get_budget_status"},
        {"Cuánto gasté en comida", "search_transactions"},
        {"Cuánto gasté este mes en comida", "get_monthly_summary"},
        {"Top 5 gastos", "search_transactions"},
        {"Hola", nullptr},
        {"", nullptr},
        {"\xff\xfe presupuesto", "get_budget_status"},
    };
    for (const auto& c : cases) {
        const auto tool = router.classify(c.question);
        if (c.tool) {
            ASSERT_TRUE(tool) << c.question;
            EXPECT_EQ(tool->name(), c.tool) << c.question;
        } else {
            EXPECT_FALSE(tool) << c.question;
        }
    }
}

// The comparison is exact: `EN`, an empty code and an unsupported language all get the Spanish
// prompt.
TEST(SystemPrompt, EnglishOnlyForExactlyEn) {
    EXPECT_TRUE(buildSystemPrompt("en").starts_with("You are a read-only financial assistant."));
    for (const char* code : {"es", "EN", "", "fr"})
        EXPECT_TRUE(buildSystemPrompt(code).starts_with("Eres un asistente financiero de solo lectura.")) << code;
}

}  // namespace
}  // namespace lumarest
