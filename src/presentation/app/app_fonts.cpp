#include "presentation/app/app_fonts.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace lumarest {

bool registerAppFonts() {
    bool allLoaded = true;
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0) {
            qWarning() << "No se pudo cargar la fuente" << name;
            allLoaded = false;
        }
    }
    // The files name their family "Plus Jakarta Sans".
    QFont::insertSubstitution(QStringLiteral("PlusJakartaSans"), QStringLiteral("Plus Jakarta Sans"));
    // Emoji typed into a text ("Vuelos ✈") come from the colour font: the
    // system's own fallbacks would draw some of them as outlines first.
    for (const QString& family : {QStringLiteral("Inter"), QStringLiteral("PlusJakartaSans")})
        QFont::insertSubstitution(family, QStringLiteral("Noto Color Emoji"));
    return allLoaded && !fonts.isEmpty();
}

}  // namespace lumarest
