#pragma once

class QCoreApplication;

namespace lumarest {

// Installs Qt's own Spanish texts (the standard buttons of dialogs, "Cancelar"
// and "Aceptar", and the like) from the system's Qt translations, before the
// first QML engine reads them, and the few texts of Qt Quick's own file
// dialog those translations lack ("Filtro"). Returns false, after a warning, when they are
// not installed; Qt then keeps its English texts.
bool installQtSpanishTranslations(QCoreApplication& app);

}  // namespace lumarest
