import Lumarest

// The finished instalment plans.
PlaceholderPage {
    screenTitle: "Historial de cuotas"
    pushed: true
}
