#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include "presentation/app/app_fonts.h"
#include "presentation/app/qml_engine_setup.h"
#include "screen_test_ledger.h"

// The screens' QML cases: the application's style, fonts and module, and the
// ledger behind the screens as `testLedger` (each case resets it).
class ScreenQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        lumarest::registerAppFonts();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumarest::addLumarestModule(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testLedger"), &ledger_);
    }

private:
    lumarest::testing::ScreenTestLedger ledger_;
};

QUICK_TEST_MAIN_WITH_SETUP(lumarest_screen_qml, ScreenQmlTestSetup)

#include "screen_qml_test_main.moc"
