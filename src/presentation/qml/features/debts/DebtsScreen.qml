import Lumarest

// Debts owed by and to the user.
PlaceholderPage {
    screenTitle: "Deudas"
    pushed: true
}
