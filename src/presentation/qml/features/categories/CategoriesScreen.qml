import Lumarest

// Editing categories.
PlaceholderPage {
    screenTitle: "Categorías"
    pushed: true
}
