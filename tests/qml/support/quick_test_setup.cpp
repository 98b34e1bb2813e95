/*
 * Starts a Qt Quick Test run and connects it to the test program's own objects. The runner calls
 * the setup object back: once for style, fonts and translations, then with each QML engine, whose
 * root context the program's callback fills before the cases load.
 */
#include "quick_test_setup.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include "presentation/app/app_controller.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/qml_engine_setup.h"
#include "presentation/app/qt_translations.h"
#include "presentation/shared/screen_context.h"

namespace lumarest::testing {

CaseContext& CaseContext::expose(const QString& name, QObject* object) {
    // The context does not take ownership, so the object must outlive the engine's use of it.
    context_.setContextProperty(name, object);
    return *this;
}

CaseContext& CaseContext::expose(const QString& name, const QVariant& value) {
    context_.setContextProperty(name, value);
    return *this;
}

CaseContext& CaseContext::exposeApplication(ScreenContext& screens, AppController& controller) {
    return expose(QStringLiteral("testScreenContext"), &screens).expose(QStringLiteral("testAppController"), &controller);
}

CaseContext& CaseContext::exposeScreenshotDirectory() {
    return expose(QStringLiteral("screenshotDirectory"), qEnvironmentVariable("LUMAREST_SCREENSHOT_DIR"));
}

void QuickTestSetup::applicationAvailable() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    installQtSpanishTranslations(*QCoreApplication::instance());
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
    addLumarestModule(*engine);
    // The callback defaults to empty, and calling an empty std::function would throw.
    if (!prepareCase_) return;
    CaseContext context(*engine->rootContext());
    prepareCase_(context);
}

int runQuickTests(int argc, char** argv, const char* name, const char* casesDirectory, PrepareCase prepareCase) {
    // Qt Charts draws its titles with widget text items, so the cases need a
    // QApplication; quick_test_main only makes a QGuiApplication when none exists.
    QApplication app(argc, argv);
    // Declared after the application, so destroyed before it. The callback is moved because a copy
    // left in the parameter would keep its shared captures alive after the application is gone.
    QuickTestSetup setup(std::move(prepareCase));
    return quick_test_main_with_setup(argc, argv, name, casesDirectory, &setup);
}

}  // namespace lumarest::testing
