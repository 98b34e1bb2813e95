#include "presentation/features/add_transaction/category_choices.h"

#include "application/ledger/ledger_operation.h"
#include "application/providers/app_container.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "presentation/features/add_transaction/category_key.h"

namespace lumarest {
namespace {

CategoryType categoryTypeOf(CategoryChoices::Applies applies) {
    switch (applies) {
        case CategoryChoices::Applies::Expense: return CategoryType::expense;
        case CategoryChoices::Applies::Income: return CategoryType::income;
        case CategoryChoices::Applies::Both: break;
    }
    return CategoryType::both;
}

}  // namespace

CategoryChoices::CategoryChoices(QObject* parent) : QObject(parent) {}

CategoryChoices::~CategoryChoices() = default;

void CategoryChoices::setContext(ScreenContext* context) {
    if (context_ == context) return;
    context_ = context;
    emit contextChanged();
    if (!context) return;
    AppContainer& container = context->container();
    calls_ = std::make_unique<LedgerCalls>(container.ledgerWorkerProvider(), this);
    categories_.bind(container.ledgerWorkerProvider(), container.categoryRepositoryProvider().watchAll(), this,
                     [this](const LiveValue<std::vector<Category>>& value) {
                         // A failed read keeps the entries shown.
                         if (const auto* categories = std::get_if<std::vector<Category>>(&value))
                             showCategories(*categories);
                     });
}

void CategoryChoices::showCategories(const std::vector<Category>& categories) {
    entries_.clear();
    for (const Category& category : categories)
        entries_.append(QVariantMap{{QStringLiteral("key"), QString::fromStdString(category.key)},
                                    {QStringLiteral("text"), QString::fromStdString(category.icon + " " + category.label)}});
    emit entriesChanged();
}

void CategoryChoices::addCategory(const QString& name, Applies applies, const QString& icon) {
    const QString label = name.trimmed();
    if (label.isEmpty() || !calls_) return;
    AppContainer& container = context_->container();
    const AddCategoryUseCase::Input input{.key = categoryKeyFromName(label).toStdString(),
                                          .label = label.toStdString(),
                                          .type = categoryTypeOf(applies),
                                          .icon = icon.toStdString(),
                                          .color = "#64748b"};
    calls_->call(
        [&container, input] {
            return runLedgerOperation(container.ledgerWorkerProvider(), [&] {
                return container.addCategoryUseCaseProvider().call(input, container.idGeneratorProvider());
            });
        },
        [this, key = QString::fromStdString(input.key)](CallOutcome<Result<>> outcome) {
            if (const auto* error = std::get_if<QString>(&outcome)) return emit failed(*error);
            const auto& result = std::get<Result<>>(outcome);
            if (result.isSuccess()) emit added(key);
            else emit failed(QString::fromStdString(result.failure().message()));
        });
}

}  // namespace lumarest
