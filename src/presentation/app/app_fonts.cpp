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
    return allLoaded && !fonts.isEmpty();
}

}  // namespace lumarest
