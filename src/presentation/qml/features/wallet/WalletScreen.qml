import Lumarest

// The wallet tab: accounts and cards.
PlaceholderPage {
    screenTitle: "Billetera"
}
