#pragma once

// The decisions of the dashboard, as plain functions of the ledger's values
// and today's date, so that each can be checked on a fixed day.

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "domain/entities/card.h"
#include "domain/entities/category.h"
#include "domain/usecases/reports/records/month_records.h"
#include "presentation/shared/status_level.h"

namespace lumarest {

// Over above 90 %, nearing above 70 %, fine otherwise.
StatusLevel::Level budgetLevel(double percentUsed);

// The due date of the statement the card is paying now: the payment day after
// the latest cut-off on or before today.
DateOnly paymentDueDate(const Card& card, const DateOnly& today);
// Days from today to that due date (negative once it has passed); nothing when
// the card owes no payment.
std::optional<int> daysUntilPayment(const Card& card, const DateOnly& today);

struct DueCard {
    std::string name;
    int days = 0;
};
// The cards due within a week (0 to 7 days), in the card list's order, and
// the alert's level: over when one is due in 3 days or fewer, else nearing.
struct DueAlert {
    std::vector<DueCard> cards;
    StatusLevel::Level level = StatusLevel::Nearing;
};
DueAlert dueAlert(const std::vector<Card>& cards, const DateOnly& today);

struct UpcomingPayment {
    std::string name;
    DateOnly dueDate;
    Money amount;
};
// Cards owing a payment, fewest days first (a passed due date first of all);
// equal days keep the card list's order.
std::vector<UpcomingPayment> upcomingPayments(const std::vector<Card>& cards, const DateOnly& today);

// The stored category's colour ("#rrggbb", opaque); for an unknown key or an
// unreadable colour, one of eight fallback colours picked by a stable hash of the key.
QColor categoryColor(const std::string& key, const std::vector<Category>& categories);
// The stored category's label, else the ledger's own name for the keys it
// writes (a debt payment, say), else the key itself.
QString categoryLabel(const std::string& key, const std::vector<Category>& categories);

// The month's category totals, largest first (equal amounts keep their order).
std::vector<CategoryTotal> topCategories(std::vector<CategoryTotal> byCategory);

// "Ene" ... "Dic" for the month of a month key ("2025-01").
QString shortMonthName(const std::string& monthKey);

}  // namespace lumarest
