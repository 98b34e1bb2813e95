#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace lumarest {

// What every screen list is to QML: a list model with a live row count.
// Delegates read the rows through typed `required` properties named after the roles.
class RowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RowModel(QObject* parent = nullptr);
    int count() const { return rowCount(); }
    // The row at `row` as a map from role name to value (empty out of range), as ListModel.get.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();
};

// One role of a row type: the name QML reads and the field it reads (a field of
// Row or of one of its bases).
template <class Row, class Value>
struct RowRole {
    const char* name;
    Value Row::*field;
};

template <class Row, class Value>
constexpr RowRole<Row, Value> role(const char* name, Value Row::*field) {
    return {name, field};
}

// A row type names its roles in a static `roles()` returning a tuple of
// RowRole, and compares equal field by field. Rows with a `key()` keep their
// delegate when their content changes; others are identified by their content.
template <class Row>
concept KeyedRow = requires(const Row& row) { row.key(); };

// The rows of one screen list. show() replaces them by difference: the rows
// with the same identity at the top and at the bottom stay (those whose content
// changed are announced as changed), and only the middle is removed and
// inserted, so delegates are not rebuilt and the list keeps its scroll position.
template <class Row>
class RowListModel : public RowModel {
public:
    using RowModel::RowModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const Row& row = rows_[static_cast<std::size_t>(index.row())];
        QVariant value;
        int current = Qt::UserRole;
        std::apply([&](const auto&... roles) { ((current++ == role ? (void)(value = read(row, roles)) : void()), ...); },
                   Row::roles());
        return value;
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        int current = Qt::UserRole;
        std::apply([&](const auto&... roles) { (names.insert(current++, roles.name), ...); }, Row::roles());
        return names;
    }

    const std::vector<Row>& rows() const { return rows_; }

    // Adds one row at the end (a list that only grows, as a conversation).
    void append(Row row) {
        const int at = rowCount();
        beginInsertRows({}, at, at);
        rows_.push_back(std::move(row));
        endInsertRows();
    }

    void show(std::vector<Row> rows) {
        std::size_t top = 0;
        while (top < rows_.size() && top < rows.size() && sameRow(rows_[top], rows[top])) ++top;
        std::size_t bottom = 0;
        while (bottom < rows_.size() - top && bottom < rows.size() - top &&
               sameRow(rows_[rows_.size() - 1 - bottom], rows[rows.size() - 1 - bottom]))
            ++bottom;
        const int first = static_cast<int>(top);
        const int removed = static_cast<int>(rows_.size() - top - bottom);
        const int inserted = static_cast<int>(rows.size() - top - bottom);
        if (removed > 0) {
            beginRemoveRows({}, first, first + removed - 1);
            rows_.erase(rows_.begin() + first, rows_.begin() + first + removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows({}, first, first + inserted - 1);
            rows_.insert(rows_.begin() + first, rows.begin() + first, rows.begin() + first + inserted);
            endInsertRows();
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows_[i] == rows[i]) continue;
            rows_[i] = std::move(rows[i]);
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }

private:
    // A role may name a field of a base of Row.
    template <class Role>
    static QVariant read(const Row& row, const Role& role) {
        return QVariant::fromValue(row.*(role.field));
    }

    static bool sameRow(const Row& a, const Row& b) {
        if constexpr (KeyedRow<Row>) return a.key() == b.key();
        else return a == b;
    }

    std::vector<Row> rows_;
};

}  // namespace lumarest
