/*
 * Gathers the ledger worker, repositories and clock that the container shares and builds the
 * assistant's tool registry over them.
 */
#include "application/ai/tools/container_tool_registry.h"

#include "application/providers/app_container.h"

namespace lumarest {

ToolRegistry toolRegistryFor(AppContainer& container) {
    // Designated initialisers must follow the declaration order of the members, so a new
    // dependency has to be inserted at its matching place.
    return buildToolRegistry({
        .worker = container.ledgerWorkerProvider(),
        .transactions = container.transactionRepositoryProvider(),
        .accounts = container.accountRepositoryProvider(),
        .cards = container.cardRepositoryProvider(),
        .debts = container.debtRepositoryProvider(),
        .recurringCharges = container.recurringChargeRepositoryProvider(),
        .config = container.configRepositoryProvider(),
        .clock = container.clockProvider(),
    });
}

}  // namespace lumarest
