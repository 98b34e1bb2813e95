#pragma once

#include <QVariantList>

#include "presentation/shared/row_list_model.h"

namespace lumarest::testing {

// A screen list as its delegates read it: per row, a map from role name to value.
inline QVariantList rowMaps(const RowModel* model) {
    QVariantList rows;
    for (int row = 0; row < model->count(); ++row) rows.append(model->get(row));
    return rows;
}

// A row role that holds a nested list (an account's movements).
inline QVariantList rowMaps(const QVariant& nested) { return rowMaps(qvariant_cast<RowModel*>(nested)); }

}  // namespace lumarest::testing
