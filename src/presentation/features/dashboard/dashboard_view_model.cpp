/*
 * Keeps the latest delivery of each ledger source in its own slot and turns the slots into the
 * texts, numbers and rows the dashboard binds to. Lists come in through bindList and derived
 * figures through listenTo; both store the delivery, flag its Part in changed_ and leave the
 * drawing to one queued redraw. That redraw refills the row models, then settles the load state,
 * then emits the signals, so a handler run by a signal finds rows and state already up to date.
 * The plain getters compute from the slots on each read and give an empty or neutral value while a
 * slot holds none.
 */
#include "presentation/features/dashboard/dashboard_view_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QLoggingCategory>
#include <QPointer>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "presentation/features/dashboard/dashboard_rules.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/display_format.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {
namespace {

// Limits the legend only: if monthTopCategories() yields eight totals, the chart gets eight slices
// and the legend five rows.
constexpr std::size_t kLegendRows = 5;

// Off unless asked for (QT_LOGGING_RULES="lumarest.startup.debug=true"): with
// Qt's own frame log (qt.scenegraph.time.renderloop) and a message pattern
// holding %{time process}, it shows when the launch first drew the figures.
Q_LOGGING_CATEGORY(startupLog, "lumarest.startup")

}  // namespace

// Holds either a value or an error, not both: a failure drops the previous value, so getters go
// blank instead of showing old figures. `arrived` stays true from the first delivery on, which
// tells a failed slot from one still loading, as neither has a value.
template <class T>
void DashboardViewModel::Delivered<T>::take(const LiveValue<T>& delivery) {
    arrived = true;
    if (const auto* v = std::get_if<T>(&delivery)) {
        value = *v;
        error.clear();
    } else {
        value.reset();
        error = describeException(std::get<std::exception_ptr>(delivery));
    }
}

// The callback keeps a reference to `slot`, so the slot must live as long as the binding. The
// class declares its slots before its bindings and listenings, so the latter are destroyed first.
template <class T>
void DashboardViewModel::bindList(LiveBinding<T>& binding, LiveQuery<T> query, Delivered<T>& slot, Part part) {
    binding.bind(worker(), std::move(query), this, [this, &slot, part](LiveValue<T> value) {
        slot.take(value);
        markChanged(part);
    });
}

// `slot` is a member of this object, so it is touched only inside the job that receives a live
// DashboardViewModel; the QPointer becomes null once the object is gone.
template <class T>
typename DerivedValue<T>::Listening DashboardViewModel::listenTo(DerivedValue<T>& value, Delivered<T>& slot,
                                                                 Part part) {
    // Listeners run on the ledger worker; the value crosses to this object's thread.
    return value.listen([self = QPointer<DashboardViewModel>(this), &slot, part](const LiveValue<T>& delivery) {
        // The delivery is captured by value because the reference belongs to the listener's call,
        // which may be over when the job runs.
        deliverTo(self, [&slot, part, delivery](DashboardViewModel& vm) {
            slot.take(delivery);
            vm.markChanged(part);
        });
    });
}

// Each source has its own binding or listening, slot and Part, and the three must match: a wrong
// Part would refresh another source's rows and signals.
void DashboardViewModel::start() {
    AppContainer& c = container();
    bindList(accountsBinding_, c.accountRepositoryProvider().watchAll(), accounts_, Accounts);
    bindList(cardsBinding_, c.cardRepositoryProvider().watchAll(), cards_, Cards);
    bindList(categoriesBinding_, c.categoryRepositoryProvider().watchAll(), categories_, Categories);
    summaryListening_ = listenTo(c.monthlySummaryProvider(), summary_, Summary);
    budgetListening_ = listenTo(c.budgetStatusProvider(), budget_, Budget);
    trendListening_ = listenTo(c.monthlyExpenseTrendProvider(), trend_, Trend);
}

// The first mark queues the round trip and later ones only add their bit. Accounts followed by
// Summary gives changed_ = 1 | 8 = 9 and a single redraw. The members are plain, not atomic, so
// this must run on the object's own thread.
void DashboardViewModel::markChanged(Part part) {
    changed_ |= part;
    if (std::exchange(redrawQueued_, true)) return;
    // The worker sends a commit's deliveries (accounts, month, budget, trend)
    // from one refresh, one after another; a job queued now runs once that
    // refresh is over, so redrawing when it comes back shows them all at once.
    worker().submitSequence([self = QPointer<DashboardViewModel>(this)] {
        deliverTo(self, [](DashboardViewModel& vm) {
            // Cleared before drawing, so that a change marked during redraw() queues another round
            // instead of being left waiting.
            vm.redrawQueued_ = false;
            vm.redraw();
        });
    });
}

// Takes the bits and zeroes them in one step, so marks made by signal handlers are kept for the
// next redraw. Finding zero is normal: setOwnerFilter() may already have drawn what a queued job
// was sent for.
void DashboardViewModel::redraw() {
    const unsigned changed = std::exchange(changed_, 0u);
    if (changed == 0) return;
    // Amounts come from the summary but labels and colours from the category list, so either one
    // changing rebuilds these rows.
    if (changed & (Summary | Categories)) showTopCategories();
    if (changed & (Accounts | OwnerChoice)) showAccountRows();
    if (changed & Cards) showCardRows();
    refreshLoadState();
    if (changed & (Accounts | Summary)) emit pageChanged();
    if (changed & Summary) emit summaryChanged();
    if (changed & Budget) emit budgetChanged();
    if (changed & Cards) emit cardsChanged();
    if (changed & OwnerChoice) emit ownerFilterChanged();
    if (changed & Trend) emit trendChanged();
    if (changed & (Summary | Categories)) emit topCategoriesChanged();
    // `arrived` is also true after a failed read, so the line means every figure has been
    // answered, not that each has a value. Cards and categories are not waited for.
    if (!figuresLogged_ && accounts_.arrived && summary_.arrived && trend_.arrived && budget_.arrived) {
        figuresLogged_ = true;
        qCDebug(startupLog) << "inicio: cifras entregadas";
    }
}

// The order of the tests matters. An empty account list is Ready before the summary is looked at,
// so a new user reaches onboarding even if the summary is late or failed.
void DashboardViewModel::refreshLoadState() {
    if (!accounts_.arrived) return setLoadState(State::Loading);
    if (!accounts_.value) return setLoadState(State::Failed, accounts_.error);
    if (accounts_.value->empty()) return setLoadState(State::Ready);  // onboarding
    if (!summary_.arrived) return setLoadState(State::Loading);
    if (!summary_.value) return setLoadState(State::Failed, summary_.error);
    setLoadState(State::Ready);
}

DateOnly DashboardViewModel::today() const { return container().clockProvider().today(); }

// The load state is Ready for both an empty and a filled account list; the last line separates
// them, so zero accounts gives Onboarding.
DashboardViewModel::PageState DashboardViewModel::pageState() const {
    switch (state()) {
        case State::Loading: return PageState::Loading;
        case State::Failed: return PageState::Failed;
        case State::Ready: break;
    }
    return accounts_.value && accounts_.value->empty() ? PageState::Onboarding : PageState::Ready;
}

QString DashboardViewModel::balanceText() const { return summary_.value ? formatMoney(summary_.value->balance) : QString(); }

// A balance of exactly zero counts as healthy; only a negative one warns.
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

// Rounded to a whole number but not capped: 84.5 gives "85%" and 130.2 gives "130%".
QString DashboardViewModel::budgetPercentText() const {
    return budget_.value ? QStringLiteral("%1%").arg(std::llround(budget_.value->percentUsed)) : QString();
}

// Capped, unlike the text: 130.2 percent gives 1.0, a full bar.
double DashboardViewModel::budgetFraction() const {
    return budget_.value ? std::clamp(budget_.value->percentUsed / 100.0, 0.0, 1.0) : 0.0;
}

// The namespace is spelled out because this member hides the free function of the same name. The
// level is taken from the unrounded percentage, so 99.6 is graded as 99.6 although the text reads
// "100%".
StatusLevel::Level DashboardViewModel::budgetLevel() const {
    return lumarest::budgetLevel(budget_.value ? budget_.value->percentUsed : 0.0);
}

QString DashboardViewModel::budgetLine() const {
    if (!budget_.value) return {};
    return formatMoney(budget_.value->spent) + QStringLiteral(" de ") + formatMoney(budget_.value->budget);
}

// No alert is stored: this getter and the three below each call dueAlert() afresh, and must pass
// the same cards and date to describe the same alert.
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

StatusLevel::Level DashboardViewModel::dueAlertLevel() const {
    return cards_.value ? dueAlert(*cards_.value, today()).level : StatusLevel::Nearing;
}

std::vector<CategoryTotal> DashboardViewModel::monthTopCategories() const {
    return summary_.value ? topCategories(summary_.value->byCategory) : std::vector<CategoryTotal>{};
}

// Calls redraw() directly instead of markChanged(), which would first wait for a trip through the
// worker. Parts already marked are drawn along with the filter.
void DashboardViewModel::setOwnerFilter(Owner owner) {
    if (owner == ownerFilter_) return;
    ownerFilter_ = owner;
    changed_ |= OwnerChoice;
    redraw();  // at once: the user is looking at the selector
}

// Without a category list the totals are still shown, labelled from an empty list; the rows are
// rebuilt when the Categories part arrives.
void DashboardViewModel::showTopCategories() {
    const std::vector<Category> categories = categories_.value.value_or(std::vector<Category>{});
    std::vector<CategorySliceRow> slices;
    std::vector<CategoryLegendRow> legend;
    for (const CategoryTotal& total : monthTopCategories()) {
        const QString label = categoryLabel(total.category, categories);
        const QColor color = categoryColor(total.category, categories);
        slices.push_back({label, total.amount.asDouble(), color});
        if (legend.size() < kLegendRows) legend.push_back({label, formatMoney(total.amount), color});
    }
    slices_.show(std::move(slices));
    legend_.show(std::move(legend));
}

// With no account value an empty list is shown, which clears the rows left from before a failure.
void DashboardViewModel::showAccountRows() {
    std::vector<AccountBalanceRow> accounts;
    const OwnerType wanted = ownerFilter_ == Owner::Own ? OwnerType::own : OwnerType::third;
    if (accounts_.value)
        for (const Account& account : *accounts_.value)
            if (account.ownerType == wanted)
                accounts.push_back({QString::fromStdString(account.name), formatMoney(account.balance)});
    accountRows_.show(std::move(accounts));
}

// Feeds both card models from one list, and empties both when there is none. The free
// upcomingPayments() needs its namespace because the member of that name hides it.
void DashboardViewModel::showCardRows() {
    std::vector<UpcomingPaymentRow> upcoming;
    std::vector<CardUsageRow> tiles;
    if (cards_.value) {
        for (const UpcomingPayment& payment : lumarest::upcomingPayments(*cards_.value, today()))
            upcoming.push_back({QString::fromStdString(payment.name), QStringLiteral("Vence: ") + formatListDate(payment.dueDate),
                                formatMoney(payment.amount)});
        for (const Card& card : *cards_.value) tiles.push_back(cardUsageRow(card));
    }
    upcoming_.show(std::move(upcoming));
    cardTiles_.show(std::move(tiles));
}

// The trend has a state of its own, so its failure leaves the rest of the page usable.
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

// Walks the same months in the same order as trendLabels(), so value i belongs to label i; a
// filter in one must be added to the other.
QVariantList DashboardViewModel::trendValues() const {
    QVariantList values;
    if (trend_.value)
        for (const MonthlySummary& month : *trend_.value) values << month.expense.asDouble();
    return values;
}

// Starts from zero, so no months, or only negative ones, give 0. Expenses of 120, 300 and 80 give
// 300.
double DashboardViewModel::trendMax() const {
    double most = 0;
    if (trend_.value)
        for (const MonthlySummary& month : *trend_.value) most = std::max(most, month.expense.asDouble());
    return most;
}

}  // namespace lumarest
