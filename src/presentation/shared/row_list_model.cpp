/*
 * Gives QML a count signal and a read of one row by position, both resting on the base model's
 * signals and on the subclass's rowCount, roleNames and data.
 */
#include "presentation/shared/row_list_model.h"

namespace lumarest {

RowModel::RowModel(QObject* parent) : QAbstractListModel(parent) {
    // A show() that removes one row and inserts another emits countChanged twice, although the
    // final count is the same.
    connect(this, &QAbstractItemModel::rowsInserted, this, &RowModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RowModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &RowModel::countChanged);
}

QVariantMap RowModel::get(int row) const {
    QVariantMap values;
    if (row < 0 || row >= rowCount()) return values;
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        values.insert(QString::fromUtf8(it.value()), data(index(row), it.key()));
    return values;
}

}  // namespace lumarest
