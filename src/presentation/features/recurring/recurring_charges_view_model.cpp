/*
 * Backs the recurring charges screen: three live lists come in, and the user's actions go out
 * through use cases. start() turns charges into display rows and keeps copies of the cards and
 * accounts, from which the form's name lists are built on request. addCharge() checks the amount
 * and category itself, converts the typed text into the use case's input and leaves further rules
 * to the use case. The actions do not edit rows_ directly; it changes when the charge list is
 * delivered again.
 */
#include "presentation/features/recurring/recurring_charges_view_model.h"

#include <array>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/typed_input.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/recurring/remove_recurring_charge_use_case.h"
#include "presentation/features/recurring/recurring_charge_text.h"

namespace lumarest {
namespace {

// Position is the contract with the form's frequency index: 0 is monthly and 3 is annual, so
// reordering this array would save a different frequency from the one picked.
constexpr std::array kFrequencies = {RecurringFrequency::monthly, RecurringFrequency::quarterly,
                                     RecurringFrequency::semiannual, RecurringFrequency::annual};

// Turns the form's empty string into a missing value, so the use case sees no card or account
// instead of one with an empty name.
std::optional<std::string> chosen(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// Works for an entity with a std::string name; the names keep the order of the vector.
template <class Entity>
QStringList namesOf(const std::vector<Entity>& entities) {
    QStringList names;
    for (const Entity& entity : entities) names.append(QString::fromStdString(entity.name));
    return names;
}

}  // namespace

void RecurringChargesViewModel::start() {
    watch<std::vector<RecurringCharge>>(chargesBinding_, container().recurringChargeRepositoryProvider().watchAll(),
                                        [this](const std::vector<RecurringCharge>& charges) {
                                            std::vector<RecurringChargeRow> rows;
                                            // The mode text and the manual flag both come from
                                            // charge.automatic, so they cannot disagree within a
                                            // row.
                                            for (const RecurringCharge& charge : charges)
                                                rows.push_back({.chargeId = QString::fromStdString(charge.id),
                                                                .title = chargeTitle(charge),
                                                                .origin = chargeOrigin(charge),
                                                                .mode = charge.automatic ? QStringLiteral("Automático")
                                                                                         : QStringLiteral("Manual"),
                                                                .amountLine = chargeAmountLine(charge),
                                                                .manual = !charge.automatic});
                                            rows_.show(std::move(rows));
                                        },
                                        ListKind::Main);
    watch<std::vector<Card>>(cardsBinding_, container().cardRepositoryProvider().watchAll(),
                             [this](const std::vector<Card>& cards) {
                                 // The copy is stored before the signal, because cardNames() reads
                                 // cards_ when the property is read again.
                                 cards_ = cards;
                                 emit namesChanged();
                             },
                             ListKind::Secondary);
    watch<std::vector<Account>>(accountsBinding_, container().accountRepositoryProvider().watchAll(),
                                [this](const std::vector<Account>& accounts) {
                                    accounts_ = accounts;
                                    emit namesChanged();
                                },
                                ListKind::Secondary);
}

QStringList RecurringChargesViewModel::cardNames() const { return namesOf(cards_); }
QStringList RecurringChargesViewModel::accountNames() const { return namesOf(accounts_); }

// The job owns its converted id and does not depend on the caller's string. Today's date is asked
// of the container's clock when the job runs, not when this method is called.
void RecurringChargesViewModel::applyNow(const QString& id) {
    perform(
        [this, id = id.toStdString()] {
            return container().applyRecurringChargeUseCaseProvider().call(id, container().idGeneratorProvider(),
                                                                           container().clockProvider().today());
        },
        [](const Unit&) {});
}

void RecurringChargesViewModel::removeCharge(const QString& id) {
    perform([this, id = id.toStdString()] { return container().removeRecurringChargeUseCaseProvider().call(id); },
            [](const Unit&) {});
}

void RecurringChargesViewModel::addCharge(ChargeKind::Kind kind, const QString& description, const QString& category,
                                          const QString& monthlyAmount, int frequency,
                                          const QString& totalInstallments, const QString& paidInstallments,
                                          const QString& card, const QString& account,
                                          ChargeMode::Mode mode) {
    // The checks stop at the first failure: a form with a zero amount and no category shows the
    // amount notice alone.
    const auto amount = parseTypedAmount(monthlyAmount.toStdString());
    if (!amount || !amount->isPositive()) {
        emit notice(QStringLiteral("Monto inválido"));
        return;
    }
    if (category.isEmpty()) {
        emit notice(QStringLiteral("Selecciona una categoría"));
        return;
    }
    const bool installment = kind == ChargeKind::Installment;
    // A fixed charge drops both counts even if text is left in their fields, so a leftover "6"
    // cannot reach a charge that has no instalments.
    const auto typedCount = [installment](const QString& text) -> std::optional<int> {
        if (!installment) return std::nullopt;
        return parseTypedInteger(text.trimmed().toStdString());
    };
    // The frequency index is clamped before the cast: -1 becomes 0 (monthly) and 7 becomes 3
    // (annual). An unclamped negative would turn into a huge std::size_t and make at() throw.
    AddRecurringChargeUseCase::Input input{
        .type = installment ? RecurringType::installment : RecurringType::fixed,
        .description = description.trimmed().toStdString(),
        .category = category.toStdString(),
        .monthlyAmount = *amount,
        .automatic = mode == ChargeMode::Automatic,
        .card = chosen(card),
        .account = chosen(account),
        .frequency = kFrequencies.at(static_cast<std::size_t>(std::clamp(frequency, 0, 3))),
        .totalInstallments = typedCount(totalInstallments),
        .paidInstallments = typedCount(paidInstallments)};
    // A missing count is treated as none paid, so a fixed charge always asks. For a plan, 0 paid
    // asks and 3 paid does not.
    const bool askToPostNow = !input.paidInstallments || *input.paidInstallments < 1;
    perform([this, input] { return container().addRecurringChargeUseCaseProvider().call(input, container().idGeneratorProvider()); },
            [this, installment, askToPostNow](const RecurringCharge& stored) {
                // The question stays empty when instalments were declared paid, yet chargeAdded is
                // still emitted so that listeners get the stored id.
                QString question;
                if (askToPostNow)
                    question = installment ? QStringLiteral("¿Registrar la cuota de este mes?")
                                           : QStringLiteral("¿Registrar el cargo de este mes?");
                emit chargeAdded(QString::fromStdString(stored.id), question);
            });
}

}  // namespace lumarest
