#include <QQmlContext>
#include <QApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include <memory>
#include <vector>

#include "application/startup/app_bootstrap.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/qml_engine_setup.h"
#include "support/view_model_ledger.h"

// The screens' QML cases run over a real ledger: each case file gets a fresh
// database, started up as the application does (default categories seeded),
// reachable from QML as `testScreenContext`.
class Screens2QmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        lumarest::registerAppFonts();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumarest::addLumarestModule(*engine);
        auto& ledger = *ledgers_.emplace_back(std::make_unique<lumarest::testing::ViewModelLedger>());
        ledger.container.appBootstrapProvider().run();
        engine->rootContext()->setContextProperty(QStringLiteral("testScreenContext"), &ledger.context);
    }

private:
    std::vector<std::unique_ptr<lumarest::testing::ViewModelLedger>> ledgers_;
};

// Qt Charts draws its titles with widget text items, so the cases need a
// QApplication; quick_test_main only makes a QGuiApplication when none exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Screens2QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "lumarest_screens2_qml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "screens2_qml_test_main.moc"
