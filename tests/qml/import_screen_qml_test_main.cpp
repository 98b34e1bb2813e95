#include <QQmlContext>
#include <QQmlEngine>

#include "presentation/app/qml_engine_setup.h"
#include "support/quick_test_app.h"
#include "screen_test_ledger.h"

// The import screen's QML cases: the ledger behind the screen as
// `testLedger` (each case resets it), and the import core's statement
// samples' folder as `importSamples`.
class ImportScreenQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { lumarest::testing::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumarest::addLumarestModule(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testLedger"), &ledger_);
        engine->rootContext()->setContextProperty(QStringLiteral("importSamples"), QStringLiteral(LUMAREST_IMPORT_SAMPLES));
    }

private:
    lumarest::testing::ScreenTestLedger ledger_;
};

LUMAREST_QUICK_TEST_MAIN(lumarest_import_screen_qml, ImportScreenQmlTestSetup)

#include "import_screen_qml_test_main.moc"
