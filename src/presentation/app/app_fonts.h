#pragma once

namespace lumarest {

// Registers the embedded Inter and Plus Jakarta Sans files, and makes the family
// name "PlusJakartaSans" that the themes use resolve to them; emoji inside the
// text of either family draw in colour. Returns false, after a warning, when a
// file could not be loaded.
bool registerAppFonts();

}  // namespace lumarest
