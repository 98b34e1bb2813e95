#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "domain/entities/category.h"
#include "presentation/app/screen_context.h"
#include "presentation/shared/ledger_calls.h"
#include "presentation/shared/live_binding.h"

namespace lumarest {

// Backs CategoryDropdownField.qml: every stored category, live, as the
// selector's entries, and the creation of a new one from a typed name.
class CategoryChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ScreenContext* context READ context WRITE setContext NOTIFY contextChanged)
    // [{ key, text: icon + " " + label }], in the live list's order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    enum class Applies { Both, Expense, Income };
    Q_ENUM(Applies)

    explicit CategoryChoices(QObject* parent = nullptr);
    ~CategoryChoices() override;

    ScreenContext* context() const { return context_; }
    void setContext(ScreenContext* context);
    QVariantList entries() const { return entries_; }

    // Derives the key from `name` and stores the category (colour "#64748b").
    // Emits added(key) or failed(message); a blank name does nothing.
    Q_INVOKABLE void addCategory(const QString& name, Applies applies, const QString& icon);

signals:
    void contextChanged();
    void entriesChanged();
    void added(const QString& key);
    void failed(const QString& message);

private:
    void showCategories(const std::vector<Category>& categories);

    QPointer<ScreenContext> context_;
    QVariantList entries_;
    std::unique_ptr<LedgerCalls> calls_;
    LiveBinding<std::vector<Category>> categories_;
};

}  // namespace lumarest
