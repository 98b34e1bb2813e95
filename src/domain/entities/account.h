#pragma once

#include "domain/entities/record.h"

namespace lumarest {

// An account holding money, the user's own or a third party's.
struct Account {
    std::string id;
    std::string name;
    Money balance;
    std::string color;
    OwnerType ownerType = OwnerType::own;
    Instant createdAt;

    bool operator==(const Account&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        v("id", id); v("name", name); v("balance", balance); v("color", color); v("ownerType", ownerType);
        v("createdAt", createdAt);
    }
    std::string toString() const { return recordToString("Account", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(Account)
