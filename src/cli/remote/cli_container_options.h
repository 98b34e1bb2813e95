#pragma once

#include <filesystem>

#include "application/providers/app_container.h"

namespace lumarest {

// How lumarest-cli's containers are made over `dataDirectory`: the platform's
// secret store and Google Drive come from the remote module on first use
// (remote_services.h), and the cloud sign-in's address is printed as well as
// opened, for a machine without a browser.
AppContainer::Options cliContainerOptions(std::filesystem::path dataDirectory);

}  // namespace lumarest
