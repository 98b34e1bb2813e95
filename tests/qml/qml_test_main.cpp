#include <QQmlEngine>

#include "presentation/app/qml_engine_setup.h"
#include "support/quick_test_app.h"

// Gives the QML cases what the application has: the Material style, the fonts
// and the Lumarest module.
class LumarestQmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { lumarest::testing::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine* engine) { lumarest::addLumarestModule(*engine); }
};

LUMAREST_QUICK_TEST_MAIN(lumarest_qml, LumarestQmlTestSetup)

#include "qml_test_main.moc"
