#include <QApplication>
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

// Qt Charts draws its titles with widget text items, so the cases need a
// QApplication; quick_test_main only makes a QGuiApplication when none exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LumarestQmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "lumarest_qml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "qml_test_main.moc"
