import Lumarest

// The transactions tab.
PlaceholderPage {
    screenTitle: "Movimientos"
}
