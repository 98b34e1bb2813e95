#include "presentation/app/lumarest_application.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QTextStream>

#include <filesystem>
#include <memory>

#include "lumarest_version.h"

#include "application/ai/container_assistant.h"
#include "application/providers/app_container.h"
#include "platform/llm_endpoints.h"
#include "platform/curl_http_client.h"
#include "platform/data_directory.h"
#include "platform/keychain/keychain_secret_store.h"
#include "presentation/app/app_controller.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/launch_options.h"
#include "presentation/app/qml_engine_setup.h"
#include "presentation/app/qt_translations.h"
#include "presentation/app/scripted_presses.h"
#include "presentation/app/sync_lifecycle_observer.h"
#include "presentation/app/window_memory.h"
#include "presentation/app/window_placement.h"
#include "presentation/app/window_screenshot.h"
#include "presentation/shared/screen_context.h"

namespace lumarest {
namespace {

// The available areas of the screens, the primary one first.
AvailableAreas availableAreas() {
    AvailableAreas areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace

int runLumarest(int argc, char** argv) {
    // Answered before the application object, which would already want a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const QString information = informationRequested(arguments); !information.isEmpty()) {
        QTextStream(stdout) << information;
        return 0;
    }
    // Qt Charts draws through QGraphicsView, so the application must be a QApplication.
    QApplication app(argc, argv);
    // The name gives the X11 window class (StartupWMClass of the desktop entry);
    // the desktop file name, Wayland's application id.
    QCoreApplication::setApplicationName(QStringLiteral("Lumarest"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kLumarestAppId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/lumarest.svg")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const ParsedLaunchOptions parsed = parseLaunchOptions(app.arguments().mid(1));
    if (!parsed.options) {
        QTextStream(stderr) << parsed.error << "\n" << launchUsage() << "\n";
        return 2;
    }
    const LaunchOptions& options = *parsed.options;
    registerAppFonts();
    installQtSpanishTranslations(app);

    // Secrets go to the platform's keyring, or stay in memory for this run while it cannot be reached.
    // Backups go to Google Drive (the container's default) as configured in the data directory or the environment.
    const std::filesystem::path dataDirectory = resolveDataDirectory(options.dataDirectory);
    AppContainer container({.dataDirectory = dataDirectory,
                            .secretStore = std::make_shared<KeychainSecretStore>()});
    AppController controller(container, options.themeOverride);
    ScreenContext screenContext(container);
    // Providers reach their services through libcurl, at the SDKs' *_BASE_URL when set.
    screenContext.setAssistant(std::make_shared<ContainerAssistant>(
        container, providersThrough(std::make_shared<CurlHttpClient>(), llmEndpointsFromEnvironment())));

    screenContext.setCloudBackup(&container.cloudBackupProvider());
    // Automatic sync follows the application's state once the shell shows, never during start-up.
    SyncLifecycleObserver syncObserver(screenContext);
    QObject::connect(&controller, &AppController::bootStateChanged, &syncObserver, [&] {
        if (controller.bootState() == AppController::BootState::Running) syncObserver.start();
    });

    // The window opens at --window-size, else where the last ordinary run left it, always on a screen.
    // Runs that choose their size or take a screenshot leave the remembered placement alone.
    WindowMemory windowMemory(QString::fromStdString((dataDirectory / "window.ini").string()));
    const bool remembersPlacement = !options.windowSize && options.screenshotFile.isEmpty();
    const WindowPlacement placement = placeMainWindow(
        availableAreas(), remembersPlacement ? windowMemory.load() : std::nullopt, options.windowSize);

    QQmlApplicationEngine engine;
    addLumarestModule(engine);
    engine.setInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(&controller)},
         {QStringLiteral("screenContext"), QVariant::fromValue(&screenContext)},
         {QStringLiteral("syncObserver"), QVariant::fromValue(&syncObserver)},
         {QStringLiteral("initialRoute"), options.initialRoute},
         {QStringLiteral("x"), placement.geometry.x()},
         {QStringLiteral("y"), placement.geometry.y()},
         {QStringLiteral("width"), placement.geometry.width()},
         {QStringLiteral("height"), placement.geometry.height()},
         {QStringLiteral("visibility"), placement.maximized ? QWindow::Maximized : QWindow::Windowed}});
    engine.load(QUrl(QStringLiteral("qrc:/Lumarest/Main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    window->setMinimumSize(kMinimumWindowSize);
    if (remembersPlacement) windowMemory.follow(*window);

    std::unique_ptr<WindowScreenshot> screenshot;
    const auto takeScreenshot = [&] {
        if (!options.screenshotFile.isEmpty())
            screenshot = std::make_unique<WindowScreenshot>(*window, controller, options.screenshotFile);
    };
    // The clicks of --press come first; the screenshot waits for them.
    std::unique_ptr<ScriptedPresses> presses;
    if (options.presses.isEmpty()) {
        takeScreenshot();
    } else {
        presses = std::make_unique<ScriptedPresses>(*window, controller, options.presses);
        QObject::connect(presses.get(), &ScriptedPresses::finished, takeScreenshot);
    }
    controller.start();
    return app.exec();
}

}  // namespace lumarest
