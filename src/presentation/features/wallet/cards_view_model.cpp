/*
 * Joins two live lists, cards and recurring charges, into the rows the wallet tab shows, and turns
 * what the user types into ledger operations. Each delivery replaces one cached list and rebuilds
 * the rows from both. The edit, add and remove calls touch neither the caches nor the rows, so a
 * change appears once the watched repository delivers it. Bad input is reported by a false return
 * or a notice, and a failed operation by a notice.
 */
#include "presentation/features/wallet/cards_view_model.h"

#include <algorithm>

#include "application/providers/app_container.h"
#include "domain/entities/default_colors.h"
#include "application/services/monthly_init_scheduler.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/common/typed_input.h"
#include "presentation/features/recurring/recurring_charge_text.h"
#include "presentation/features/wallet/monthly_init_notice.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/color_choices.h"
#include "presentation/shared/display_format.h"
#include "presentation/shared/stored_edit.h"

namespace lumarest {
namespace {

QString dayText(int day) { return QStringLiteral("Día ") + QString::number(day); }

// Gives nothing both for text that is not a whole number and for a day out of range, so "abc", "0"
// and "32" all fail addCard's single check.
std::optional<int> typedBillingDay(const QString& typed) {
    const auto day = parseTypedInteger(typed.trimmed().toStdString());
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    return day;
}

}  // namespace

void CardsViewModel::start() {
    watch<std::vector<Card>>(cardsBinding_, container().cardRepositoryProvider().watchAll(),
                             [this](const std::vector<Card>& cards) {
                                 cards_ = cards;
                                 refreshRows();
                             },
                             ListKind::Main);
    // Secondary, so a failed read of the charges leaves the cards on screen with the charges last
    // delivered, instead of an error.
    watch<std::vector<RecurringCharge>>(chargesBinding_, container().recurringChargeRepositoryProvider().watchAll(),
                                        [this](const std::vector<RecurringCharge>& charges) {
                                            charges_ = charges;
                                            refreshRows();
                                        },
                                        ListKind::Secondary);
}

// Starts from scratch on each delivery, so the order in which the lists arrive does not matter:
// until the charges come, each row simply has none.
void CardsViewModel::refreshRows() {
    std::vector<CardRow> rows;
    for (const Card& card : cards_) {
        CardRow row{cardUsageRow(card)};
        row.cardId = QString::fromStdString(card.id);
        row.limitText = formatMoney(card.limit);
        row.limitEdit = formatPlainAmount(card.limit);
        row.spentText = formatMoney(card.monthlySpent);
        row.spentEdit = formatPlainAmount(card.monthlySpent);
        row.nextPaymentText = formatMoney(card.nextPayment);
        row.nextPaymentEdit = formatPlainAmount(card.nextPayment);
        row.cutoffDay = card.cutoffDay;
        row.paymentDueDay = card.paymentDueDay;
        row.cutoffText = dayText(card.cutoffDay);
        row.paymentDayText = dayText(card.paymentDueDay);
        // A charge points to its card by name, not by id, so one whose text equals no card's name
        // appears in no row.
        for (const RecurringCharge& charge : charges_)
            if (charge.card == card.name) row.charges.append(activeChargeLine(charge));
        rows.push_back(std::move(row));
    }
    rows_.show(std::move(rows));
}

QStringList CardsViewModel::colorChoices() { return lumarest::colorChoices(kCardColorChoices); }

// The result tells whether the edit was queued, not whether it was stored: false means the id is
// not among the delivered cards. A later refusal arrives as a notice.
bool CardsViewModel::edit(const QString& id, std::function<void(Card&)> change) {
    if (std::ranges::find(cards_, id.toStdString(), &Card::id) == cards_.end()) return false;
    perform([this, id = id.toStdString(), change = std::move(change)] {
        // Runs on the ledger worker after edit() has returned, hence the captured copies of id and
        // change. The card is read again here rather than taken from cards_, so the change applies
        // to the stored row and not to a cached copy that may be older.
        return saveChangedRow(container().cardRepositoryProvider().findByIdOrName(id), "Card", id, change,
                              [this](const Card& c) { return container().updateCardUseCaseProvider().call(c); });
    },
            [](const Unit&) {});
    return true;
}

// Parsing comes before anything is queued, so unreadable text never reaches the worker. The sign
// is not checked here.
bool CardsViewModel::editAmount(const QString& id, AmountField field, const QString& typed) {
    const auto amount = parseTypedAmount(typed.toStdString());
    if (!amount) return false;
    return edit(id, [field, amount = *amount](Card& card) {
        switch (field) {
            case AmountField::Limit: card.limit = amount; break;
            case AmountField::MonthlySpent: card.monthlySpent = amount; break;
            case AmountField::NextPayment: card.nextPayment = amount; break;
        }
    });
}

bool CardsViewModel::editDay(const QString& id, DayField field, const QString& typed) {
    // Out-of-range days go to the use case, whose refusal names the problem.
    const auto day = parseTypedInteger(typed.trimmed().toStdString());
    if (!day) return false;
    // The conditional yields a reference to the chosen member, so the assignment writes into the
    // card itself: Cutoff with "15" sets cutoffDay to 15 and leaves paymentDueDay alone.
    return edit(id, [field, day = *day](Card& card) { (field == DayField::Cutoff ? card.cutoffDay : card.paymentDueDay) = day; });
}

// Unlike edit(), does not look the id up in cards_ first; the use case decides, and its refusal
// becomes a notice.
void CardsViewModel::removeCard(const QString& id) {
    perform([this, id = id.toStdString()] { return container().removeCardUseCaseProvider().call(id); },
            [](const Unit&) {});
}

void CardsViewModel::addCard(const QString& name, const QString& limit, const QString& cutoffDay,
                             const QString& paymentDay, const QString& color) {
    const QString trimmed = name.trimmed();
    const auto limitAmount = parseTypedAmount(limit.toStdString());
    const auto cutoff = typedBillingDay(cutoffDay);
    const auto payment = typedBillingDay(paymentDay);
    // The order matters: isPositive() may be called only once limitAmount is known to hold a
    // value. A limit of "0" can be read as an amount but stops here. Past this check the three
    // optionals can be dereferenced.
    if (trimmed.isEmpty() || !limitAmount || !limitAmount->isPositive() || !cutoff || !payment) {
        emit notice(QStringLiteral("Nombre, límite y días de corte/pago (1-31) válidos requeridos"));
        return;
    }
    AddCardUseCase::Input input{.name = trimmed.toStdString(),
                                .limit = *limitAmount,
                                .color = color.toStdString(),
                                .cutoffDay = *cutoff,
                                .paymentDueDay = *payment};
    perform([this, input] { return container().addCardUseCaseProvider().call(input, container().idGeneratorProvider()); },
            [this](const Unit&) { emit cardAdded(); });
}

void CardsViewModel::simulateMonthStart() {
    // Ignores a second request while a run is under way. The flag is set here and cleared in
    // finish, both on this object's thread, so a plain bool is enough.
    if (simulating_) return;
    simulating_ = true;
    emit simulatingChanged();
    // Both outcomes must end here, or simulating_ would stay set and block later runs. It is
    // cleared before the notice, so whoever handles the notice already sees the run as over.
    const auto finish = [this](const QString& text) {
        simulating_ = false;
        emit simulatingChanged();
        emit notice(text);
    };
    // As at start-up, the run commits step by step: the flag, then each charge.
    calls().callSequence([this] { return container().monthlyInitSchedulerProvider().ensureRun().value(); },
                         [finish](CallOutcome<MonthlyInitResult> outcome) {
                             if (const auto* error = std::get_if<QString>(&outcome)) return finish(*error);
                             finish(monthlyInitNotice(std::get<MonthlyInitResult>(outcome)));
                         });
}

}  // namespace lumarest
