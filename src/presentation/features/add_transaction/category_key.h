#pragma once

#include <QString>

namespace lumarest {

// The key of a category created from the form: the name in lower case and
// trimmed, each run of white space made one "_", then everything but a-z, 0-9
// and "_" dropped ("Café Diario" gives "caf_diario"; "¿¡!?" gives "").
QString categoryKeyFromName(const QString& name);

}  // namespace lumarest
