/*
 * Works out what the dashboard shows from the ledger's values and a given day: alert levels, due
 * dates, colours, labels and short month names. Nothing here reads the clock or keeps changing
 * state, so equal inputs give equal results. The due alert and the list of upcoming payments both
 * rest on paymentDueDate(), while colour and label both look the key up among the stored
 * categories and have a fallback when it is not there.
 */
#include "presentation/features/dashboard/dashboard_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdint>

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/billing/card_billing_cycle.h"

namespace lumarest {

StatusLevel::Level budgetLevel(double percentUsed) {
    // Both bounds are exclusive: exactly 90 is still nearing and exactly 70 is still fine.
    if (percentUsed > 90) return StatusLevel::Over;
    if (percentUsed > 70) return StatusLevel::Nearing;
    return StatusLevel::Fine;
}

DateOnly paymentDueDate(const Card& card, const DateOnly& today) {
    // With cut-off day 20, payment day 10 and today 5 March, the cut-off is 20 February and the
    // payment falls due on 10 March, 5 days away.
    const DateOnly cutoff = CardBillingCycle::mostRecentCutoffOnOrBefore(today, card.cutoffDay);
    return CardBillingCycle::paymentDueDateFor(cutoff, card.paymentDueDay);
}

std::optional<int> daysUntilPayment(const Card& card, const DateOnly& today) {
    if (card.nextPayment.isZero()) return std::nullopt;
    return paymentDueDate(card, today).difference(today);
}

DueAlert dueAlert(const std::vector<Card>& cards, const DateOnly& today) {
    DueAlert alert;
    // One more than the longest wait accepted below, so with no card due the level comes out as
    // nearing. Waits of 6 and 2 days give 2, hence over.
    int fewestDays = 8;
    for (const Card& card : cards) {
        const auto days = daysUntilPayment(card, today);
        // A payment due today (0) counts; one whose date has passed is left out here, though
        // upcomingPayments() still lists it.
        if (!days || *days < 0 || *days > 7) continue;
        alert.cards.push_back({card.name, *days});
        fewestDays = std::min(fewestDays, *days);
    }
    alert.level = fewestDays > 3 ? StatusLevel::Nearing : StatusLevel::Over;
    return alert;
}

std::vector<UpcomingPayment> upcomingPayments(const std::vector<Card>& cards, const DateOnly& today) {
    std::vector<UpcomingPayment> payments;
    for (const Card& card : cards)
        if (card.nextPayment.isPositive()) payments.push_back({card.name, paymentDueDate(card, today), card.nextPayment});
    std::stable_sort(payments.begin(), payments.end(),
                     [](const UpcomingPayment& a, const UpcomingPayment& b) { return a.dueDate < b.dueDate; });
    return payments;
}

namespace {

// The pointer refers into the caller's vector and is valid only while that vector is unchanged.
// The first match wins; null means no such key.
const Category* findCategory(const std::string& key, const std::vector<Category>& categories) {
    const auto it = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.key == key; });
    return it == categories.end() ? nullptr : &*it;
}

// FNV-1a: the same key gives the same colour on every run and every machine.
std::uint32_t stableHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    // Bytes are read as unsigned so that non-ASCII letters hash alike whether or not the
    // platform's char is signed; the product wraps at 32 bits by design.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

QColor fallbackColor(const std::string& key) {
    // Blue, orange, green, purple, red, teal, brown, pink.
    static const std::array<QColor, 8> palette = {QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0x98, 0x00),
                                                  QColor(0x4C, 0xAF, 0x50), QColor(0x9C, 0x27, 0xB0),
                                                  QColor(0xF4, 0x43, 0x36), QColor(0x00, 0x96, 0x88),
                                                  QColor(0x79, 0x55, 0x48), QColor(0xE9, 0x1E, 0x63)};
    // Different keys can share a colour. Changing the order or number of entries would recolour
    // existing keys.
    return palette[stableHash(key) % palette.size()];
}

}  // namespace

QColor categoryColor(const std::string& key, const std::vector<Category>& categories) {
    static const QRegularExpression hexColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const Category* category = findCategory(key, categories);
    if (category) {
        const QString text = QString::fromStdString(category->color);
        // Checked before QColor sees the text, because QColor also accepts names such as "red" and
        // forms with an alpha part.
        if (hexColor.match(text).hasMatch()) return QColor(text);
    }
    return fallbackColor(key);
}

QString categoryLabel(const std::string& key, const std::vector<Category>& categories) {
    if (const Category* category = findCategory(key, categories)) return QString::fromStdString(category->label);
    // The view may point into key, so it is copied into a QString before returning, with its size
    // given because a view need not end in a null.
    const std::string_view label = ledgerCategoryLabel(key).value_or(key);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

std::vector<CategoryTotal> topCategories(std::vector<CategoryTotal> byCategory) {
    std::stable_sort(byCategory.begin(), byCategory.end(),
                     [](const CategoryTotal& a, const CategoryTotal& b) { return a.amount > b.amount; });
    // Sorted but not shortened: 5, 20, 12 comes back as 20, 12, 5.
    return byCategory;
}

QString shortMonthName(const std::string& monthKey) {
    static const std::array<const char*, 12> names = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                      "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    // Expects digits at positions 5 and 6: "2025-01" gives "01", then 1, then names[0], "Ene". A
    // shorter key gives 0 and, like month 13, an empty name.
    const int month = monthKey.size() >= 7 ? std::stoi(monthKey.substr(5, 2)) : 0;
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

}  // namespace lumarest
