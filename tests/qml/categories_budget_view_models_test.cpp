/*
 * Exercises the category and budget view models against a ledger, checking what they show and what
 * ends up stored. The view models answer through signals, so the tests attach a QSignalSpy, wait
 * on nextNotice or poll with a time limit before comparing. Stored state is then read separately
 * through the ledger's container, so a correct notice alone does not pass. Each slot builds its
 * own ledger and shares no data with the others.
 */
#include <QSignalSpy>
#include <QtTest>

#include "application/providers/app_container.h"
#include "application/reports/derived_value.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "domain/usecases/reports/records/month_records.h"
#include "presentation/features/budget/budget_view_model.h"
#include "presentation/features/categories/categories_view_model.h"
#include "support/row_maps.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ViewModelLedger;

void addCategory(ViewModelLedger& ledger, const std::string& key, const std::string& label, CategoryType type) {
    ledger.job([&] {
        return ledger.container->addCategoryUseCaseProvider().call(
            {.key = key, .label = label, .type = type, .icon = "🍔", .color = "#f97316"}, ledger.newId);
    });
}

// Reads the raw stored text rather than the view model's version of it; nullopt means no budget
// has been saved, which differs from a stored "0".
std::optional<std::string> storedBudget(ViewModelLedger& ledger) {
    return ledger.job([&] { return ledger.container->configRepositoryProvider().get("monthly_budget"); });
}

}  // namespace

class CategoriesBudgetViewModelsTest : public QObject {
    Q_OBJECT

private slots:
    void categoryRows() {
        ViewModelLedger ledger;
        addCategory(ledger, "food", "Comida", CategoryType::expense);
        addCategory(ledger, "salary", "Sueldo", CategoryType::income);
        addCategory(ledger, "other", "Otros", CategoryType::both);
        CategoriesViewModel categories;
        QVERIFY(testing::bindAndLoad(categories, ledger));
        // Polls until all three rows are present, because the comparison below needs the full
        // list.
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(categories.categories()).size() == 3; }, 5000));
        QStringList types;
        for (const QVariant& row : testing::rowMaps(categories.categories())) types.append(row.toMap().value("typeText").toString());
        // Ordered by label: Comida, Otros, Sueldo.
        QCOMPARE(types, QStringList({"Gasto", "Ambos", "Ingreso"}));
        QCOMPARE(CategoriesViewModel::palette().size(), 12);
    }

    void savingAnEditKeepsKeyTypeAndCreation() {
        ViewModelLedger ledger;
        addCategory(ledger, "food", "Comida", CategoryType::expense);
        // The ledger holds a single category, so front() is the one being edited, here and in the
        // second read below.
        const Category before = ledger.job([&] { return ledger.container->categoryRepositoryProvider().getAll().front(); });
        CategoriesViewModel categories;
        QVERIFY(testing::bindAndLoad(categories, ledger));
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(categories.categories()).size() == 1; }, 5000));

        // The spy is attached before save() so the signal cannot be missed. A label of only spaces
        // counts as missing.
        QSignalSpy failed(&categories, &CategoriesViewModel::saveFailed);
        categories.save(QString::fromStdString(before.id), "   ", "🍕", "#3b82f6");
        // save() returns while the work is still pending: saving() is true here and false again
        // once saveFailed has arrived.
        QVERIFY(categories.saving());
        QVERIFY(failed.wait(5000));
        QVERIFY(!categories.saving());
        QCOMPARE(failed.first().at(0).toString(), QString::fromStdString(DomainFailure::requiredField("label").message()));

        QSignalSpy saved(&categories, &CategoriesViewModel::saved);
        QCOMPARE(testing::nextNotice(categories,
                                     [&] { categories.save(QString::fromStdString(before.id), " Restaurantes ", "🍕", "#3b82f6"); }),
                 QString("Categoría actualizada"));
        QCOMPARE(saved.count(), 1);
        const Category after = ledger.job([&] { return ledger.container->categoryRepositoryProvider().getAll().front(); });
        // Compares the whole category, so a change to any field besides these three fails too. The
        // label is stored without its surrounding spaces.
        QCOMPARE(after, copyWith(before, [](Category& c) {
                     c.label = "Restaurantes";
                     c.icon = "🍕";
                     c.color = "#3b82f6";
                 }));

        categories.removeCategory(QString::fromStdString(before.id));
        QVERIFY(QTest::qWaitFor([&] { return testing::rowMaps(categories.categories()).isEmpty(); }, 5000));
    }

    void budgetFieldText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Stored amounts are whole cents: 150000 / 100 gives 1500.00, and 5 gives 0.05.
        QTest::newRow("1500") << "150000" << "1500.00";
        QTest::newRow("cents") << "5" << "0.05";
        QTest::newRow("signed") << "-250" << "-2.50";
        QTest::newRow("unreadable") << "mil" << "";
        // Stored text must be a whole number of cents, so a decimal point makes it unreadable and
        // the field stays empty.
        QTest::newRow("decimal text") << "15.5" << "";
    }
    void budgetFieldText() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The qualification is required: inside the class, the plain name finds this test slot
        // instead of the free function.
        QCOMPARE(lumarest::budgetFieldText(stored.toStdString()), shown);
        QCOMPARE(lumarest::budgetFieldText(std::nullopt), QString());
    }

    void budgetSavesAndIsReadOnReopening() {
        ViewModelLedger ledger;
        {
            // The inner scope destroys this view model before another is created, so the reopened
            // one can only get its text from the ledger.
            BudgetViewModel budget;
            // Attached before setContext(), which starts the read this signal reports.
            QSignalSpy read(&budget, &BudgetViewModel::storedBudgetRead);
            budget.setContext(&ledger.context);
            QVERIFY(read.wait(5000));
            QCOMPARE(budget.storedBudget(), QString());

            // Rejected input must leave the store untouched. Exponent notation such as "1e3" is
            // refused even though it denotes a number.
            for (const QString typed : {"-5", "abc", "", "1e3"}) {
                QCOMPARE(testing::nextNotice(budget, [&] { budget.save(typed); }), QString("Presupuesto inválido"));
                QCOMPARE(storedBudget(ledger), std::nullopt);
            }

            // The dashboard's budget status follows the saved budget.
            std::optional<Money> statusBudget;
            // Guards statusBudget, which the listener writes and the polling below reads. Both are
            // declared before the listening handle because the callback holds references to them.
            std::mutex mutex;
            auto listening = ledger.container->budgetStatusProvider().listen([&](const LiveValue<BudgetStatus>& value) {
                std::lock_guard lock(mutex);
                // Values that carry no BudgetStatus are skipped, keeping the last budget seen.
                if (const auto* status = std::get_if<BudgetStatus>(&value)) statusBudget = status->budget;
            });
            QCOMPARE(testing::nextNotice(budget, [&] { budget.save(" 1500 "); }), QString("Presupuesto guardado"));
            QCOMPARE(storedBudget(ledger), std::optional<std::string>("150000"));
            QVERIFY(QTest::qWaitFor([&] {
                std::lock_guard lock(mutex);
                return statusBudget == Money(150000);
            }, 5000));

            // Zero is a valid budget and is stored as "0", unlike the rejected entries above.
            QCOMPARE(testing::nextNotice(budget, [&] { budget.save("0"); }), QString("Presupuesto guardado"));
            QCOMPARE(storedBudget(ledger), std::optional<std::string>("0"));
            // Puts back 1500 for the reopening check. The store is polled here instead of waiting
            // for a notice, so the write is finished before the scope ends.
            budget.save("1500");
            QVERIFY(QTest::qWaitFor([&] { return storedBudget(ledger) == std::optional<std::string>("150000"); }, 5000));
        }
        BudgetViewModel reopened;
        QSignalSpy read(&reopened, &BudgetViewModel::storedBudgetRead);
        reopened.setContext(&ledger.context);
        QVERIFY(read.wait(5000));
        QCOMPARE(reopened.storedBudget(), QString("1500.00"));
    }
};

}  // namespace lumarest

QTEST_GUILESS_MAIN(lumarest::CategoriesBudgetViewModelsTest)
#include "categories_budget_view_models_test.moc"
