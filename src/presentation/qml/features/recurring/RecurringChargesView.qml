import Lumarest

// The recurring charges.
PlaceholderPage {
    screenTitle: "Cargos recurrentes"
    pushed: true
}
