// A small program for the keychain tests' children: it keeps the API key read
// from standard input through the container's secure store, as lumarest-cli
// and the app do, reads it back in the same session and says (without the
// key) what it found.
//
//   keychain_probe [--with-application] [--timeout-ms N]
//
// --with-application makes a QCoreApplication first, as the app has its
// QApplication, and calls the store both from the application's thread
// before its event loop runs and from a worker thread while it runs.

#include <QCoreApplication>

#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "application/providers/app_container.h"
#include "application/secrets/secure_api_key_store.h"
#include "platform/data_directory.h"
#include "platform/keychain/keychain_secret_store.h"

namespace {

using namespace lumarest;

void keepAndReadBack(const std::string& secret, std::chrono::milliseconds timeout, const char* from) {
    AppContainer container({.dataDirectory = resolveDataDirectory(),
                            .secretStore = std::make_shared<KeychainSecretStore>("Lumarest", timeout)});
    auto& keys = container.secureApiKeyStoreProvider();
    keys.set("openai", secret);
    const auto read = keys.get("openai");
    std::cout << from << ": " << (!read ? "none" : *read == secret ? "same" : "different") << ", platform store "
              << (container.secretStoreProvider().missedPlatformStore() ? "missed" : "reached") << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    bool withApplication = false;
    auto timeout = KeychainSecretStore::kDefaultTimeout;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--with-application") withApplication = true;
        if (arg == "--timeout-ms" && i + 1 < argc) timeout = std::chrono::milliseconds(std::stoi(argv[++i]));
    }
    const std::string secret{std::istreambuf_iterator<char>(std::cin), {}};
    if (!withApplication) {
        keepAndReadBack(secret, timeout, "session");
        return 0;
    }
    QCoreApplication application(argc, argv);
    keepAndReadBack(secret, timeout, "application thread");
    std::thread worker([&] {
        keepAndReadBack(secret, timeout, "worker thread");
        QMetaObject::invokeMethod(&application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    application.exec();
    worker.join();
    return 0;
}
