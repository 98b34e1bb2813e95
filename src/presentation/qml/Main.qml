import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

// The application root: the theme chosen by the theme mode, and the page chosen
// by the state of the start-up job.
ApplicationWindow {
    id: window
    required property AppController controller
    required property string initialRoute
    // What the screens' view models are made from; the entry point sets it.
    property ScreenContext screenContext: null
    // Automatic sync; its conflicts are decided in the dialog below, above any screen.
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

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (window.controller.bootState) {
            case AppController.Running: return router
            case AppController.Failed: return bootError
            default: return boot
            }
        }
    }

    Component { id: boot; BootScreen {} }
    Component { id: bootError; BootErrorScreen { text: window.controller.bootErrorText } }
    Component {
        id: router
        AppRouter {
            objectName: "appRouter"
            initialRoute: window.initialRoute
            screenContext: window.screenContext
            appController: window.controller
            Component.onCompleted: if (window.controller.startupSkipped.length > 0) startupSkipped.open()
        }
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
    }
}
