/*
 * Models a category as a plain value with equality, hash and diagnostic text.
 */
#pragma once

#include "domain/entities/record.h"

namespace lumarest {

struct Category {
    std::string id;
    // Transactions refer to a category by this key, not by `id`.
    std::string key;
    std::string label;
    CategoryType type = CategoryType::both;
    std::string icon;
    std::string color;
    Instant createdAt;

    bool operator==(const Category&) const = default;
    template <class V>
    void forEachField(V&& v) const {
        v("id", id); v("key", key); v("label", label); v("type", type); v("icon", icon); v("color", color);
        v("createdAt", createdAt);
    }
    std::string toString() const { return recordToString("Category", *this); }
};

}  // namespace lumarest

LUMAREST_RECORD_HASH(Category)
