#pragma once

#include "domain/enums/enums.h"

namespace lumarest {

// Screen state that outlives the screens showing it and lasts while the
// application runs: the owner filter of the wallet's accounts and the debts filter.
struct ScreenSession {
    OwnerType accountSubTab = OwnerType::own;
    bool debtSubTabClosed = false;
};

}  // namespace lumarest
