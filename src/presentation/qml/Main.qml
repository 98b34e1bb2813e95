import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// The application root: the theme chosen by the theme mode, and the page chosen
// by the state of the start-up job.
ApplicationWindow {
    id: window
    required property AppController controller
    required property string initialRoute
    // What the screens' view models are made from; the entry point sets it.
    property ScreenContext screenContext: null
    // Automatic sync; its conflicts are decided in the dialog below, above any
    // screen, and the data it replaces can be taken back from the notice below.
    property SyncLifecycleObserver syncObserver: null

    width: 420
    height: 860
    visible: true
    title: "Lumarest"
    font: AppTheme.bodyMedium
    color: AppTheme.current.background

    Material.theme: controller.darkTheme ? Material.Dark : Material.Light
    Material.background: AppTheme.current.background
    Material.foreground: AppTheme.current.onSurface
    Material.primary: AppTheme.current.primary
    Material.accent: AppTheme.current.primary

    Binding {
        target: AppTheme
        property: "isDark"
        value: window.controller.darkTheme
    }

    // The page of the start-up state. The Loader makes it apart from this file's
    // ids, so it gets what it shows as initial properties, kept bound to the window's.
    Loader {
        readonly property int bootState: window.controller.bootState
        function show() {
            switch (bootState) {
            case AppController.Running:
                setSource(Qt.resolvedUrl("qml/router/AppRouter.qml"), {
                    objectName: "appRouter",
                    initialRoute: Qt.binding(() => window.initialRoute),
                    screenContext: Qt.binding(() => window.screenContext),
                    appController: Qt.binding(() => window.controller)
                })
                break
            case AppController.Failed:
                setSource(Qt.resolvedUrl("qml/app/BootErrorScreen.qml"),
                          { text: Qt.binding(() => window.controller.bootErrorText) })
                break
            default:
                setSource(Qt.resolvedUrl("qml/app/BootScreen.qml"))
            }
        }

        anchors.fill: parent
        onBootStateChanged: show()
        Component.onCompleted: show()
        onLoaded: if (bootState === AppController.Running && window.controller.startupSkipped.length > 0) startupSkipped.open()
    }

    StartupSkippedDialog { id: startupSkipped; lines: window.controller.startupSkipped }

    SyncConflictDialog {
        id: automaticSyncConflict
        onChose: resolution => window.syncObserver.resolveConflict(resolution)
        onCancelled: window.syncObserver.cancelConflict()
    }
    Connections {
        target: window.syncObserver
        function onConflictFound() { automaticSyncConflict.ask() }
        function onLedgerReplaced(text) { replacedNotice.showReplaced(text) }
    }
    ReplacedDataNotice { id: replacedNotice; objectName: "replacedDataNotice"; screenContext: window.screenContext }
}
