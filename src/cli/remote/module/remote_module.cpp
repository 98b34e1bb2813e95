// The entry point of lumarest-cli-remote.so (see cli/remote/remote_services.h).
// Everything else in the module is hidden: it carries its own copy of the
// core parts it uses, from the same build as the program, so both agree on
// every type they hand each other, and none of it takes the program's place.

#include "application/backup/google_drive_storage_factory.h"
#include "cli/commands/commands.h"
#include "cli/remote/remote_services.h"
#include "platform/keychain/keychain_secret_store.h"

extern "C" __attribute__((visibility("default"))) const lumarest::RemoteServices* lumarest_remote_services() {
    using namespace lumarest;
    static const RemoteServices services{
        .platformSecretStore = []() -> std::shared_ptr<SecretStore> { return std::make_shared<KeychainSecretStore>(); },
        .googleDrive = googleDriveOverCurl,
        .ask = askCommand,
    };
    return &services;
}
