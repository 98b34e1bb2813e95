#include "presentation/features/dashboard/dashboard_view_model.h"

#include <algorithm>
#include <cmath>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "presentation/features/dashboard/dashboard_rules.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/display_format.h"
#include "presentation/shared/ledger_calls.h"

namespace lumarest {
namespace {

constexpr int kLegendRows = 5;

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return describeCurrentException();
    }
}

}  // namespace

template <class T>
void DashboardViewModel::Delivered<T>::take(const LiveValue<T>& delivery) {
    arrived = true;
    if (const auto* v = std::get_if<T>(&delivery)) {
        value = *v;
        error.clear();
    } else {
        value.reset();
        error = describe(std::get<std::exception_ptr>(delivery));
    }
}

DashboardViewModel::DashboardViewModel(QObject* parent) : QObject(parent) {}

DashboardViewModel::~DashboardViewModel() = default;

template <class T>
void DashboardViewModel::bindList(LiveBinding<T>& binding, LiveQuery<T> query, Delivered<T>& slot) {
    binding.bind(context_->container().ledgerWorkerProvider(), std::move(query), this, [this, &slot](LiveValue<T> value) {
        slot.take(value);
        emit changed();
    });
}

template <class T>
typename DerivedValue<T>::Listening DashboardViewModel::listenTo(DerivedValue<T>& value, Delivered<T>& slot) {
    // Listeners run on the ledger worker; the value crosses to this object's thread.
    return value.listen([this, &slot](const LiveValue<T>& delivery) {
        QMetaObject::invokeMethod(
            this,
            [this, &slot, delivery] {
                slot.take(delivery);
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

void DashboardViewModel::setContext(ScreenContext* context) {
    if (context_ == context || !context) return;
    context_ = context;
    emit contextChanged();
    AppContainer& c = context->container();
    bindList(accountsBinding_, c.accountRepositoryProvider().watchAll(), accounts_);
    bindList(cardsBinding_, c.cardRepositoryProvider().watchAll(), cards_);
    bindList(categoriesBinding_, c.categoryRepositoryProvider().watchAll(), categories_);
    summaryListening_ = listenTo(c.monthlySummaryProvider(), summary_);
    budgetListening_ = listenTo(c.budgetStatusProvider(), budget_);
    trendListening_ = listenTo(c.monthlyExpenseTrendProvider(), trend_);
}

DateOnly DashboardViewModel::today() const { return context_->container().clockProvider().today(); }

DashboardViewModel::PageState DashboardViewModel::pageState() const {
    if (!accounts_.arrived) return PageState::Loading;
    if (!accounts_.value) return PageState::Failed;
    if (accounts_.value->empty()) return PageState::Onboarding;
    if (!summary_.arrived) return PageState::Loading;
    return summary_.value ? PageState::Ready : PageState::Failed;
}

QString DashboardViewModel::errorText() const {
    const QString& error = accounts_.arrived && !accounts_.value ? accounts_.error : summary_.error;
    return error.isEmpty() ? QString() : QStringLiteral("Error: ") + error;
}

QString DashboardViewModel::balanceText() const { return summary_.value ? formatMoney(summary_.value->balance) : QString(); }

QString DashboardViewModel::healthText() const {
    if (!summary_.value) return {};
    return summary_.value->balance.isNegative() ? QStringLiteral("⚠ Gastos superan ingresos")
                                                : QStringLiteral("✓ Finanzas saludables");
}

QString DashboardViewModel::incomeText() const { return summary_.value ? formatMoney(summary_.value->income) : QString(); }

QString DashboardViewModel::expenseText() const {
    return summary_.value ? formatMoney(summary_.value->expense) : QString();
}

bool DashboardViewModel::showBudget() const { return budget_.value && budget_.value->budget.isPositive(); }

QString DashboardViewModel::budgetPercentText() const {
    return budget_.value ? QStringLiteral("%1%").arg(std::llround(budget_.value->percentUsed)) : QString();
}

double DashboardViewModel::budgetFraction() const {
    return budget_.value ? std::clamp(budget_.value->percentUsed / 100.0, 0.0, 1.0) : 0.0;
}

QColor DashboardViewModel::budgetColor() const {
    return lumarest::budgetColor(budget_.value ? budget_.value->percentUsed : 0.0);
}

QString DashboardViewModel::budgetLine() const {
    if (!budget_.value) return {};
    return formatMoney(budget_.value->spent) + QStringLiteral(" de ") + formatMoney(budget_.value->budget);
}

bool DashboardViewModel::showDueAlert() const { return cards_.value && !dueAlert(*cards_.value, today()).cards.empty(); }

QString DashboardViewModel::dueAlertTitle() const {
    if (!cards_.value) return {};
    return QStringLiteral("Vencimiento de %1 tarjeta(s) en los próximos días").arg(dueAlert(*cards_.value, today()).cards.size());
}

QStringList DashboardViewModel::dueAlertLines() const {
    QStringList lines;
    if (!cards_.value) return lines;
    for (const DueCard& card : dueAlert(*cards_.value, today()).cards)
        lines << QStringLiteral("%1: vence en %2 día(s)").arg(QString::fromStdString(card.name)).arg(card.days);
    return lines;
}

QColor DashboardViewModel::dueAlertColor() const {
    return cards_.value ? dueAlert(*cards_.value, today()).color : QColor();
}

std::vector<CategoryTotal> DashboardViewModel::monthTopCategories() const {
    return summary_.value ? topCategories(summary_.value->byCategory) : std::vector<CategoryTotal>{};
}

QVariantList DashboardViewModel::categorySlices() const {
    const std::vector<Category> categories = categories_.value.value_or(std::vector<Category>{});
    QVariantList slices;
    for (const CategoryTotal& total : monthTopCategories())
        slices.append(QVariantMap{{QStringLiteral("label"), categoryLabel(total.category, categories)},
                                  {QStringLiteral("value"), total.amount.asDouble()},
                                  {QStringLiteral("color"), categoryColor(total.category, categories)}});
    return slices;
}

QVariantList DashboardViewModel::legendRows() const {
    const std::vector<Category> categories = categories_.value.value_or(std::vector<Category>{});
    QVariantList rows;
    for (const CategoryTotal& total : monthTopCategories()) {
        if (rows.size() == kLegendRows) break;
        rows.append(QVariantMap{{QStringLiteral("label"), categoryLabel(total.category, categories)},
                                {QStringLiteral("amountText"), formatMoney(total.amount)},
                                {QStringLiteral("color"), categoryColor(total.category, categories)}});
    }
    return rows;
}

void DashboardViewModel::setOwnerFilter(Owner owner) {
    if (owner == ownerFilter_) return;
    ownerFilter_ = owner;
    emit changed();
}

QVariantList DashboardViewModel::accountRows() const {
    QVariantList rows;
    if (!accounts_.value) return rows;
    const OwnerType wanted = ownerFilter_ == Owner::Own ? OwnerType::own : OwnerType::third;
    for (const Account& account : *accounts_.value)
        if (account.ownerType == wanted)
            rows.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(account.name)},
                                    {QStringLiteral("balanceText"), formatMoney(account.balance)}});
    return rows;
}

QVariantList DashboardViewModel::upcomingPayments() const {
    QVariantList rows;
    if (!cards_.value) return rows;
    for (const UpcomingPayment& payment : lumarest::upcomingPayments(*cards_.value, today()))
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(payment.name)},
                                {QStringLiteral("dueText"), QStringLiteral("Vence: ") + formatListDate(payment.dueDate)},
                                {QStringLiteral("amountText"), formatMoney(payment.amount)}});
    return rows;
}

QVariantList DashboardViewModel::cardTiles() const {
    QVariantList tiles;
    if (!cards_.value) return tiles;
    for (const Card& card : *cards_.value) tiles.append(cardUsageTileData(card));
    return tiles;
}

DashboardViewModel::PageState DashboardViewModel::trendState() const {
    if (!trend_.arrived) return PageState::Loading;
    return trend_.value ? PageState::Ready : PageState::Failed;
}

QString DashboardViewModel::trendErrorText() const {
    return trend_.error.isEmpty() ? QString() : QStringLiteral("Error: ") + trend_.error;
}

QStringList DashboardViewModel::trendLabels() const {
    QStringList labels;
    if (trend_.value)
        for (const MonthlySummary& month : *trend_.value) labels << shortMonthName(month.month);
    return labels;
}

QVariantList DashboardViewModel::trendValues() const {
    QVariantList values;
    if (trend_.value)
        for (const MonthlySummary& month : *trend_.value) values << month.expense.asDouble();
    return values;
}

double DashboardViewModel::trendMax() const {
    double most = 0;
    if (trend_.value)
        for (const MonthlySummary& month : *trend_.value) most = std::max(most, month.expense.asDouble());
    return most;
}

}  // namespace lumarest
