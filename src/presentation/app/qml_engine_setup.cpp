#include "presentation/app/qml_engine_setup.h"

#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

// The module's plugin only registers its types; importing it here keeps the
// linker from dropping that registration out of the static library.
Q_IMPORT_QML_PLUGIN(LumarestPlugin)

namespace lumarest {

void addLumarestModule(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace lumarest
