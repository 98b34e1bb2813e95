import Lumarest

// The settings screen.
PlaceholderPage {
    screenTitle: "Configuración"
    pushed: true
}
