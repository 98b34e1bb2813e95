#include <QQmlContext>
#include <QApplication>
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

// Qt Charts draws its titles with widget text items, so the cases need a
// QApplication; quick_test_main only makes a QGuiApplication when none exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ScreenQmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "lumarest_screen_qml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "screen_qml_test_main.moc"
