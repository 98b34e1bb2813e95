#pragma once

#include <QStringList>
#include <QVariantList>

#include <vector>

#include "domain/entities/category.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The categories screen: the categories as rows, their edit and their removal.
class CategoriesViewModel : public LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    // The twelve colours the edit dialog offers.
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit CategoriesViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // One map per category, in list order: id, label, icon, color and typeText
    // ("Ambos", "Gasto", "Ingreso").
    QVariantList categories() const;
    static QStringList palette();
    bool saving() const { return saving_; }

    // Stores the category with the trimmed label, the icon and the colour; its
    // key, type and creation time stay. saved() and the notice "Categoría
    // actualizada" on success; saveFailed(message) on a refusal.
    Q_INVOKABLE void save(const QString& id, const QString& label, const QString& icon, const QString& color);
    Q_INVOKABLE void removeCategory(const QString& id);

signals:
    void categoriesChanged();
    void savingChanged();
    void saved();
    void saveFailed(const QString& message);

protected:
    void start() override;

private:
    void finishSaving();

    std::vector<Category> categories_;
    bool saving_ = false;
    LiveBinding<std::vector<Category>> binding_;
};

}  // namespace lumarest
