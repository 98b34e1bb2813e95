import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The settings page: "Asistente IA", "Idioma", "Apariencia", "Backup" and
// "Sincronización", in this order. Each choice is stored as soon as it is made.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    // The application root: its theme mode shows here and is read again after a change.
    property AppController appController: null
    readonly property alias assistantViewModel: assistantVm
    readonly property alias assistantSection: assistantSection
    readonly property alias backupViewModel: backupVm
    readonly property alias syncViewModel: syncVm
    readonly property alias passwordDialog: passwordPrompt
    readonly property alias confirmationDialog: confirmationPrompt
    readonly property alias conflictDialog: conflictPrompt
    readonly property alias notice: notice

    title: "Configuración"
    header: ScreenAppBar {
        title: "Configuración"
        onBackRequested: screen.StackView.view.pop()
    }
    background: Rectangle { color: AppTheme.current.background }

    AssistantSettingsViewModel {
        id: assistantVm
        context: screen.screenContext
        onNotice: text => notice.show(text)
    }
    AppearanceViewModel {
        id: appearanceVm
        context: screen.screenContext
        onNotice: text => notice.show(text)
        onThemeStored: if (screen.appController) screen.appController.loadThemeMode()
    }
    BackupSettingsViewModel {
        id: backupVm
        context: screen.screenContext
        onNotice: text => notice.show(text)
        onLedgerReplaced: text => notice.showReplaced(text)
    }
    SyncSettingsViewModel {
        id: syncVm
        context: screen.screenContext
        providerChosen: backupVm.hasProvider
        onNotice: text => notice.show(text)
        onLedgerReplaced: text => notice.showReplaced(text)
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: page
            x: 16
            y: 8
            width: scroller.width - 32
            spacing: 8

            SettingsHeading { objectName: "heading_assistant"; text: "Asistente IA" }
            AssistantSection { id: assistantSection; viewModel: assistantVm }

            SettingsHeading { objectName: "heading_language"; text: "Idioma" }
            ChoiceGroup {
                objectName: "languageChoices"
                choices: [{ label: "Español", value: "es" }, { label: "English", value: "en" }]
                value: assistantVm.languageCode
                onChosen: value => assistantVm.chooseLanguage(value)
            }

            SettingsHeading { objectName: "heading_appearance"; text: "Apariencia" }
            ChoiceGroup {
                objectName: "themeChoices"
                choices: [{ label: "Oscuro", value: "dark" }, { label: "Claro", value: "light" },
                          { label: "Seguir el sistema", value: "system" }]
                value: {
                    if (!screen.appController) return "dark"
                    switch (screen.appController.themeMode) {
                    case AppController.Light: return "light"
                    case AppController.System: return "system"
                    default: return "dark"
                    }
                }
                onChosen: value => appearanceVm.chooseTheme(value)
            }

            SettingsHeading { objectName: "heading_backup"; text: "Backup" }
            BackupSection {
                viewModel: backupVm
                passwordDialog: passwordPrompt
                confirmationDialog: confirmationPrompt
            }

            SettingsHeading { objectName: "heading_sync"; text: "Sincronización" }
            SyncSection {
                viewModel: syncVm
                passwordDialog: passwordPrompt
                conflictDialog: conflictPrompt
            }
        }
    }

    BackupPasswordDialog { id: passwordPrompt }
    ConfirmationDialog { id: confirmationPrompt }
    SyncConflictDialog { id: conflictPrompt }
    ReplacedDataNotice { id: notice; screenContext: screen.screenContext }
}
