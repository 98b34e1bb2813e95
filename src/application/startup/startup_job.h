#pragma once

#include "application/startup/app_bootstrap.h"

namespace lumarest {

class AppContainer;

// The start-up job over the container's shared objects, its stages in this
// order: monthly initialisation, card billing cycle, automatic backup, category
// seeding, and the search index's catch-up. The container keeps it as
// appBootstrapProvider, which the app runs once as it starts and `lumarest-cli
// init` on request; running it again finds nothing left to do.
AppBootstrap startupJob(AppContainer& container);

}  // namespace lumarest
