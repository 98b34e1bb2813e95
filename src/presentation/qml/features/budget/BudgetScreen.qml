import Lumarest

// The monthly spending budget.
PlaceholderPage {
    screenTitle: "Presupuesto"
    pushed: true
}
