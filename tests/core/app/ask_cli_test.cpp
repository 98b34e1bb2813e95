/*
 * Runs the ask command from end to end and checks its exit status, output and error text. Settings
 * written by configure() reach the later run() calls through the data directory they share. The
 * model service is either a local fake with a canned streamed reply or an address where nothing
 * answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/fake_http_server.h"

namespace lumarest {
namespace {


// lumarest-cli ask against loopback fakes of the model services.
class AskCliTest : public ::testing::Test {
protected:
    testing::TempDir dir;

    // The data directory goes in front of the command's own words, where the program expects its
    // global option.
    testing::CliRun run(std::vector<std::string> args, std::vector<std::string> environment = {}) {
        args.insert(args.begin(), {"--data-dir", dir.path().string()});
        return testing::runCli(dir, std::move(args), {.environment = std::move(environment)});
    }
    void configure(const std::string& key, const std::string& value) {
        // A failed ASSERT here leaves only this helper; the calling test carries on and then fails
        // on its own checks.
        ASSERT_EQ(run({"config", "set", key, value}).status, 0);
    }
};

TEST_F(AskCliTest, OllamaAnswerIsStreamedToStandardOutput) {
    testing::FakeHttpServer ollama;
    // The reply is one JSON object per line. Its two fragments must come out joined as they are,
    // the first bringing its own trailing space, with a single newline after the last.
    ollama.server().Post("/api/chat", [&](const httplib::Request& request, httplib::Response& response) {
        ollama.record(request);
        response.set_content("{\"message\":{\"content\":\"No veo \"},\"done\":false}\n"
                             "{\"message\":{\"content\":\"movimientos este mes.\"},\"done\":false}\n"
                             "{\"done\":true}\n",
                             "application/x-ndjson");
    });
    ollama.start();
    configure("llm_provider_type", "ollama");
    configure("ollama_url", ollama.baseUrl());

    const auto answer = run({"ask", "  Hola  "});
    EXPECT_EQ(answer.status, 0) << answer.err;
    EXPECT_EQ(answer.out, "No veo movimientos este mes.\n");
    // The router ran the month's detail first; the model got it with the question.
    ASSERT_EQ(ollama.requests().size(), 1u);
    EXPECT_NE(ollama.requests()[0].body.find("Hola"), std::string::npos);
}

TEST_F(AskCliTest, EnvironmentKeyStandsInForTheStoredOne) {
    testing::FakeHttpServer openai;
    openai.server().Post("/v1/chat/completions", [&](const httplib::Request& request, httplib::Response& response) {
        openai.record(request);
        // Server-sent events: each data line ends with a blank line, and [DONE] closes the stream.
        response.set_content("data: {\"choices\":[{\"delta\":{\"content\":\"Hola.\"}}]}\n\ndata: [DONE]\n\n",
                             "text/event-stream");
    });
    openai.start();
    configure("llm_provider_type", "openai");

    // No key is stored in this test, so the bearer token seen by the fake can only come from the
    // environment. The base URL already contains /v1, and the client has to add just
    // /chat/completions to hit the registered route.
    const auto answer = run({"ask", "Hola"}, {"OPENAI_API_KEY=sk-env", "OPENAI_BASE_URL=" + openai.baseUrl() + "/v1"});
    EXPECT_EQ(answer.status, 0) << answer.err;
    EXPECT_EQ(answer.out, "Hola.\n");
    ASSERT_FALSE(openai.requests().empty());
    EXPECT_EQ(openai.requests()[0].header("Authorization"), "Bearer sk-env");
}

TEST_F(AskCliTest, FailuresPrintTheirSpanishMessage) {
    configure("llm_provider_type", "anthropic");
    const auto noKey = run({"ask", "Hola"}, {"ANTHROPIC_API_KEY="});
    EXPECT_EQ(noKey.status, 1);
    // (Without a keyring the secure store's own notice may come first.)
    EXPECT_NE(noKey.err.find("No hay una API key configurada. Ve a Configuración para agregar una.\n"), std::string::npos)
        << noKey.err;

    // Nobody listens at the configured local server.
    std::string url;
    {
        // The fake lives only for this block. It is started to obtain a real port, and once it is
        // destroyed that port refuses connections.
        testing::FakeHttpServer gone;
        gone.start();
        url = "http://localhost:" + std::to_string(gone.port());
    }
    configure("llm_provider_type", "ollama");
    configure("ollama_url", url);
    const auto notRunning = run({"ask", "Hola"});
    EXPECT_EQ(notRunning.status, 1);
    // The whole error output is compared here, so any extra notice would fail the test.
    EXPECT_EQ(notRunning.err, "Ollama no detectado en " + url + ". ¿Está corriendo?\n");

    // A question made of blanks counts as a usage mistake, status 2, unlike the failures above,
    // which give 1.
    EXPECT_EQ(run({"ask", "   "}).status, 2);
}

}  // namespace
}  // namespace lumarest
