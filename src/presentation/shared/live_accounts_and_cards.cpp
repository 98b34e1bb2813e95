/*
 * Feeds two stored lists from live ledger queries and derives the name lists from them on demand.
 * bind() subscribes both queries on the ledger worker; each delivery comes back on the receiver's
 * thread, replaces its list when it carries one, and then runs the caller's callback.
 */
#include "presentation/shared/live_accounts_and_cards.h"

#include <utility>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"

namespace lumarest {
namespace {

template <class Entity>
QStringList namesOf(const std::vector<Entity>& entities) {
    QStringList names;
    for (const Entity& entity : entities) names << QString::fromStdString(entity.name);
    return names;
}

template <class T>
std::function<void(LiveValue<T>)> keepInto(T& list, std::function<void()> onChange) {
    return [&list, onChange = std::move(onChange)](const LiveValue<T>& value) {
        // An error leaves the list as it was but onChange still runs, so the callback is no proof
        // of new data.
        if (const auto* delivered = std::get_if<T>(&value)) list = *delivered;
        onChange();
    };
}

}  // namespace

void LiveAccountsAndCards::bind(AppContainer& container, QObject* receiver, std::function<void()> onChange) {
    LedgerWorker& worker = container.ledgerWorkerProvider();
    accountsBinding_.bind(worker, container.accountRepositoryProvider().watchAll(), receiver,
                          keepInto(accounts_, onChange));
    cardsBinding_.bind(worker, container.cardRepositoryProvider().watchAll(), receiver, keepInto(cards_, onChange));
}

QStringList LiveAccountsAndCards::accountNames() const { return namesOf(accounts_); }
QStringList LiveAccountsAndCards::cardNames() const { return namesOf(cards_); }

}  // namespace lumarest
