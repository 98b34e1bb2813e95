#pragma once

#include <QApplication>
#include <QQuickStyle>
#include <QtQuickTest>

#include "presentation/app/app_fonts.h"
#include "presentation/app/qt_translations.h"

namespace lumarest::testing {

// What the application sets up before its first QML engine: the style, the
// fonts and Qt's Spanish texts.
inline void prepareQuickTestApplication() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    installQtSpanishTranslations(*QCoreApplication::instance());
}

}  // namespace lumarest::testing

// The main of a Qt Quick Test executable whose cases are set up by `Setup`.
// Qt Charts draws its titles with widget text items, so the cases need a
// QApplication; quick_test_main only makes a QGuiApplication when none exists.
#define LUMAREST_QUICK_TEST_MAIN(name, Setup)                                                      \
    int main(int argc, char** argv) {                                                            \
        QApplication app(argc, argv);                                                            \
        Setup setup;                                                                             \
        return quick_test_main_with_setup(argc, argv, #name, QUICK_TEST_SOURCE_DIR, &setup);     \
    }
