#pragma once

#include <QStringList>

#include <vector>

#include "domain/entities/category.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One category as its row shows it; typeText is "Ambos", "Gasto" or "Ingreso".
struct CategoryRow {
    QString categoryId;
    QString label;
    QString icon;
    QString color;
    QString typeText;

    static constexpr auto roles() {
        return std::tuple{role("categoryId", &CategoryRow::categoryId), role("label", &CategoryRow::label),
                          role("iconText", &CategoryRow::icon), role("color", &CategoryRow::color),
                          role("typeText", &CategoryRow::typeText)};
    }
    const QString& key() const { return categoryId; }
    bool operator==(const CategoryRow&) const = default;
};

// The categories screen: the categories as rows, their edit and their removal.
class CategoriesViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumarest::RowModel* categories READ categories CONSTANT)
    // The twelve colours the edit dialog offers.
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit CategoriesViewModel(QObject* parent = nullptr)
        : LedgerViewModel(parent, QStringLiteral("Error al cargar categorías: ")) {}

    // The categories in list order.
    RowListModel<CategoryRow>* categories() { return &rows_; }
    static QStringList palette();
    bool saving() const { return saving_; }

    // Stores the category with the trimmed label, the icon and the colour; its
    // key, type and creation time stay. saved() and the notice "Categoría
    // actualizada" on success; saveFailed(message) on a refusal.
    Q_INVOKABLE void save(const QString& id, const QString& label, const QString& icon, const QString& color);
    Q_INVOKABLE void removeCategory(const QString& id);

signals:
    void savingChanged();
    void saved();
    void saveFailed(const QString& message);

protected:
    void start() override;

private:
    void finishSaving();

    std::vector<Category> categories_;
    RowListModel<CategoryRow> rows_;
    bool saving_ = false;
    LiveBinding<std::vector<Category>> binding_;
};

}  // namespace lumarest
