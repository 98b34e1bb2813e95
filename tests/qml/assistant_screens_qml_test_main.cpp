#include <chrono>
#include <memory>
#include <vector>

#include "presentation/app/app_controller.h"
#include "support/quick_test_setup.h"
#include "support/scripted_assistant.h"
#include "support/view_model_ledger.h"

namespace {

using namespace std::chrono_literals;

// The assistant behind a case's screens, scripted from QML: what the model
// answers, and whether the provider has native tools.
class TestAssistant : public QObject {
    Q_OBJECT
public:
    explicit TestAssistant(lumarest::testing::ViewModelLedger& ledger) {
        useKeywordRouter(false);
        ledger.context.setAssistant(assistant_);
    }
    Q_INVOKABLE void setAnswer(const QStringList& fragments) {
        std::vector<std::string> answer;
        for (const QString& fragment : fragments) answer.push_back(fragment.toStdString());
        server_.setAnswer(std::move(answer));
    }
    Q_INVOKABLE void useKeywordRouter(bool router) {
        std::lock_guard lock(assistant_->mutex);
        assistant_->settings = {.providerType = router ? lumarest::LlmProviderType::ollama
                                                       : lumarest::LlmProviderType::openai};
        assistant_->chat = std::make_shared<lumarest::testing::LoopbackConversation>(server_.port(), 5000ms, router);
    }

private:
    lumarest::testing::LoopbackAnswerServer server_;
    std::shared_ptr<lumarest::testing::ScriptedAssistant> assistant_ =
        std::make_shared<lumarest::testing::ScriptedAssistant>();
};

struct CaseLedger {
    lumarest::testing::ViewModelLedger ledger;
    lumarest::AppController controller{*ledger.container};
    TestAssistant assistant{ledger};
};

}  // namespace

// The chat and settings screens' QML cases, each file over a fresh ledger
// (`testScreenContext`), the application root's controller
// (`testAppController`) and a scripted assistant (`testAssistant`).
// LUMAREST_SCREENSHOT_DIR, when set, is where the cases save what they show.
int main(int argc, char** argv) {
    using namespace lumarest::testing;
    return runQuickTests(argc, argv, "lumarest_assistant_screens_qml", QUICK_TEST_SOURCE_DIR,
                         freshCaseForEachFile<CaseLedger>([](CaseLedger& ledger, CaseContext& context) {
                             context.exposeApplication(ledger.ledger.context, ledger.controller)
                                 .expose(QStringLiteral("testAssistant"), &ledger.assistant)
                                 .exposeScreenshotDirectory();
                         }));
}

#include "assistant_screens_qml_test_main.moc"
