import Lumarest

// The home tab: the month at a glance.
PlaceholderPage {
    screenTitle: "Inicio"
}
