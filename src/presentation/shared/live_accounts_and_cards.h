#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "presentation/shared/live_binding.h"

namespace lumarest {

class AppContainer;

// The live account and card lists a screen offers as choices. A failed read
// keeps the lists it had. Make it a member of the receiver, as LiveBinding.
class LiveAccountsAndCards {
public:
    // `onChange` runs on the receiver's thread after either list arrives.
    void bind(AppContainer& container, QObject* receiver, std::function<void()> onChange);

    const std::vector<Account>& accounts() const { return accounts_; }
    const std::vector<Card>& cards() const { return cards_; }
    // The names, in the lists' order, as the selectors offer them.
    QStringList accountNames() const;
    QStringList cardNames() const;

private:
    std::vector<Account> accounts_;
    std::vector<Card> cards_;
    LiveBinding<std::vector<Account>> accountsBinding_;
    LiveBinding<std::vector<Card>> cardsBinding_;
};

}  // namespace lumarest
