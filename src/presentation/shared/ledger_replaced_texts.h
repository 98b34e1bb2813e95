#pragma once

#include <QString>

namespace lumarest {

// What the notice with "Deshacer" says after sync replaced this device's data,
// whether the settings screen or automatic sync did it.
inline QString pulledFromTheCloudText() { return QStringLiteral("Datos actualizados desde la nube"); }
inline QString replacedByTheCloudText() { return QStringLiteral("Datos reemplazados por los de la nube"); }

}  // namespace lumarest
