#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include "presentation/app/app_fonts.h"
#include "presentation/app/qml_engine_setup.h"

// Gives the QML cases what the application has: the Material style, the fonts
// and the Lumarest module.
class LumarestQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        lumarest::registerAppFonts();
    }
    void qmlEngineAvailable(QQmlEngine* engine) { lumarest::addLumarestModule(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(lumarest_qml, LumarestQmlTestSetup)

#include "qml_test_main.moc"
