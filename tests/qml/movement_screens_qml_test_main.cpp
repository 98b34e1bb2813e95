#include <QQmlContext>
#include <QQmlEngine>

#include "presentation/app/qml_engine_setup.h"
#include "support/quick_test_app.h"
#include "screen_test_ledger.h"

// The screens' QML cases: the application's style, fonts and module, and the
// ledger behind the screens as `testLedger` (each case resets it).
class MovementScreensQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { lumarest::testing::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumarest::addLumarestModule(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testLedger"), &ledger_);
    }

private:
    lumarest::testing::ScreenTestLedger ledger_;
};

LUMAREST_QUICK_TEST_MAIN(lumarest_movement_screens_qml, MovementScreensQmlTestSetup)

#include "movement_screens_qml_test_main.moc"
