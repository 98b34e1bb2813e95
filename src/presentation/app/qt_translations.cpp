#include "presentation/app/qt_translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumarest {
namespace {

// Qt 6.4's Spanish catalogues lack the texts of Qt Quick's own file and
// message dialogs (shown where the desktop offers no native one); qsTr in
// those dialogs' QML files takes the file's name as its context.
class QuickDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static const struct {
            const char* context;
            const char* source;
            const char* spanish;
        } texts[] = {
            {"FileDialog", "File name", "Nombre del archivo"},
            {"FileDialog", "Filter", "Filtro"},
            {"MessageDialog", "Show Details...", "Mostrar detalles…"},
            {"MessageDialog", "Hide Details...", "Ocultar detalles…"},
        };
        for (const auto& text : texts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(source, text.source) == 0)
                return QString::fromUtf8(text.spanish);
        return {};
    }
};

}  // namespace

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
    QCoreApplication::installTranslator(new QuickDialogTexts(&app));
    return allLoaded;
}

}  // namespace lumarest
