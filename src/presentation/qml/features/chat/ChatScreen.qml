import Lumarest

// The assistant chat, opened from the app bar.
PlaceholderPage {
    screenTitle: "Asistente"
    pushed: true
}
