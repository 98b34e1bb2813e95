#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumarest {

// How a figure stands against its limit: fine, nearing it, over it. View
// models say which; the screens draw each level in the theme's colour for it
// (AppTheme.statusColor), so the shade can follow the theme.
namespace StatusLevel {
Q_NAMESPACE
QML_ELEMENT

enum Level { Fine, Nearing, Over };
Q_ENUM_NS(Level)

}  // namespace StatusLevel

}  // namespace lumarest
