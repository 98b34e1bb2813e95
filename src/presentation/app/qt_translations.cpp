#include "presentation/app/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumarest {

bool installQtSpanishTranslations(QCoreApplication& app) {
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool allLoaded = true;
    // qtbase holds the dialog buttons' texts; qtdeclarative the Qt Quick controls' own.
    for (const char* catalogue : {"qtbase", "qtdeclarative"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::Spanish), QString::fromLatin1(catalogue), QStringLiteral("_"), directory)) {
            QCoreApplication::installTranslator(translator);
        } else {
            qWarning() << "No se encontraron las traducciones de Qt" << catalogue << "en" << directory;
            delete translator;
            allLoaded = false;
        }
    }
    return allLoaded;
}

}  // namespace lumarest
