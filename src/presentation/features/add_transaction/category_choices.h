#pragma once

#include <QString>

#include <tuple>
#include <vector>

#include "domain/entities/category.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One entry of the category selector: the category key and icon + " " + label.
struct CategoryChoiceRow {
    QString key;
    QString text;

    static constexpr auto roles() {
        return std::tuple{role("key", &CategoryChoiceRow::key), role("text", &CategoryChoiceRow::text)};
    }
    bool operator==(const CategoryChoiceRow&) const = default;
};

// Backs CategoryDropdownField.qml: every stored category, live, as the
// selector's entries, the entry of the selected key, and the creation of a
// new category from a typed name. A failed read keeps the entries shown.
class CategoryChoices : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // In the live list's order.
    Q_PROPERTY(lumarest::RowModel* entries READ entries CONSTANT)
    Q_PROPERTY(QString selectedKey READ selectedKey WRITE setSelectedKey NOTIFY selectedIndexChanged)
    // The entry of selectedKey; -1 when no entry has it.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    enum class Applies { Both, Expense, Income };
    Q_ENUM(Applies)

    explicit CategoryChoices(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    RowListModel<CategoryChoiceRow>* entries() { return &entries_; }
    QString selectedKey() const { return selectedKey_; }
    void setSelectedKey(const QString& key);
    int selectedIndex() const;

    // Derives the key from `name` and stores the category (in the default
    // category colour). Emits added(key) or failed(message); a blank name does nothing.
    Q_INVOKABLE void addCategory(const QString& name, lumarest::CategoryChoices::Applies applies, const QString& icon);

signals:
    void selectedIndexChanged();
    void added(const QString& key);
    void failed(const QString& message);

protected:
    void start() override;

private:
    RowListModel<CategoryChoiceRow> entries_;
    QString selectedKey_;
    LiveBinding<std::vector<Category>> categories_;
};

}  // namespace lumarest
