#include "cli/remote/cli_container_options.h"

#include <iostream>

#include "cli/remote/module_secret_store.h"
#include "cli/remote/remote_services.h"

namespace lumarest {
namespace {

// The sign-in address is printed first: on a machine without a browser (over
// SSH) the user opens it elsewhere, so failing to start one is not an error.
bool printAndOpenInBrowser(const std::string& url) {
    std::cout << "Abre esta dirección en el navegador para autorizar a Lumarest:\n" << url << std::endl;
    openInSystemBrowser(url);
    return true;
}

}  // namespace

AppContainer::Options cliContainerOptions(std::filesystem::path dataDirectory) {
    return {.dataDirectory = std::move(dataDirectory),
            .secretStore = std::make_shared<ModuleSecretStore>(),
            .openBrowser = printAndOpenInBrowser,
            .makeCloudStorage = [](std::filesystem::path directory, OAuthTokenStore& tokens, BrowserOpener open) {
                return remoteServices().googleDrive(std::move(directory), tokens, std::move(open));
            }};
}

}  // namespace lumarest
