#pragma once

#include "application/ai/tools/tool_registry.h"

namespace lumarest {

class AppContainer;

// The ten tools over the container's shared repositories, clock and ledger
// worker; the container must outlive them.
ToolRegistry toolRegistryFor(AppContainer& container);

}  // namespace lumarest
