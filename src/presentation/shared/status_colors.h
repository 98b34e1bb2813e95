#pragma once

#include <QColor>

namespace lumarest {

// The colours that rate a figure on the screens: fine, nearing a limit, over it.
inline const QColor kStatusTeal{0x00, 0x89, 0x7B};
inline const QColor kStatusAmber{0xF5, 0x9E, 0x0B};
inline const QColor kStatusRed{0xE5, 0x39, 0x35};

}  // namespace lumarest
