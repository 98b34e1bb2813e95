#pragma once

class QQmlEngine;

namespace lumarest {

// Makes the "Lumarest" QML module (linked in statically, its files in the
// resources under qrc:/Lumarest) importable by `engine`.
void addLumarestModule(QQmlEngine& engine);

}  // namespace lumarest
