#include "application/startup/startup_job.h"
#include "application/startup/theme_mode.h"
#include "domain/repositories/repositories.h"
#include "presentation/app/app_controller.h"
#include "support/quick_test_setup.h"
#include "support/sample_ledger.h"
#include "support/view_model_ledger.h"

namespace {

// The stored "theme_mode" of a case's ledger, written as the settings would.
class TestThemeSetting : public QObject {
    Q_OBJECT
public:
    explicit TestThemeSetting(lumarest::testing::ViewModelLedger& ledger) : ledger_(ledger) {}
    Q_INVOKABLE void store(const QString& mode) {
        ledger_.job([&] { ledger_.container->configRepositoryProvider().set(lumarest::kThemeModeKey, mode.toStdString()); });
    }

private:
    lumarest::testing::ViewModelLedger& ledger_;
};

// Fills a case's ledger with something on every screen (support/sample_ledger.h).
class TestSampleLedger : public QObject {
    Q_OBJECT
public:
    explicit TestSampleLedger(lumarest::testing::ViewModelLedger& ledger) : ledger_(ledger) {}
    // The first failure's message, or an empty text.
    Q_INVOKABLE QString seed() { return lumarest::testing::seedSampleLedger(ledger_); }

private:
    lumarest::testing::ViewModelLedger& ledger_;
};

// What one case file gets: a fresh ledger, started up as the application
// does (default categories seeded), the application root's controller over
// it, and its theme setting.
struct CaseLedger {
    lumarest::testing::ViewModelLedger ledger;
    lumarest::AppController controller{*ledger.container};
    TestThemeSetting theme{ledger};
    TestSampleLedger sample{ledger};
};

}  // namespace

// The screens' QML cases run over a real ledger, reachable from QML as
// `testScreenContext`; `testAppController` and `testThemeSetting` serve cases
// that open the whole application, and `testSampleLedger` fills the ledger.
// LUMAREST_SCREENSHOT_DIR, when set, is where the cases save what they show
// (`screenshotDirectory`).
int main(int argc, char** argv) {
    using namespace lumarest::testing;
    return runQuickTests(argc, argv, "lumarest_ledger_screens_qml", QUICK_TEST_SOURCE_DIR,
                         freshCaseForEachFile<CaseLedger>([](CaseLedger& ledger, CaseContext& context) {
                             startupJob(*ledger.ledger.container).run();
                             context.exposeApplication(ledger.ledger.context, ledger.controller)
                                 .expose(QStringLiteral("testThemeSetting"), &ledger.theme)
                                 .expose(QStringLiteral("testSampleLedger"), &ledger.sample)
                                 .exposeScreenshotDirectory();
                         }));
}

#include "ledger_screens_qml_test_main.moc"
