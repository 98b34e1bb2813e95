import Lumarest

// The add-transaction form, opened by the add button.
PlaceholderPage {
    screenTitle: "Agregar"
    pushed: true
}
