/*
 * Checks the dashboard in two layers. The first tests call the free functions that set levels, due
 * dates, card usage, colours and labels, with hand-made cards and categories and no ledger. The
 * later ones record accounts, cards and movements through a ScreenFixture, bind a
 * DashboardViewModel to its context and compare the texts and rows it publishes. Loading is
 * asynchronous, so those tests wait with QTRY macros before reading plain values, and signal spies
 * are attached only once the first load has settled.
 */
#include <QSignalSpy>
#include <QtTest>

#include "presentation/features/dashboard/dashboard_rules.h"
#include "presentation/features/dashboard/dashboard_view_model.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/status_level.h"
#include "screen_fixture.h"
#include "support/row_maps.h"

// Lets DateOnly be a test data column and be fetched with QFETCH. The macro specialises a Qt
// template, so it stands outside the namespace and uses the qualified name.
Q_DECLARE_METATYPE(lumarest::DateOnly)

namespace lumarest {

using testing::ScreenFixture;

namespace {

// By default nothing is owed, the cut-off is day 10 and payment is day 5. As the payment day comes
// before the cut-off day, a date after the cut-off is due the following month.
Card cardWith(double limit, double monthlySpent, double nextPayment = 0, int cutoffDay = 10, int paymentDueDay = 5) {
    Card card;
    card.name = "Visa";
    card.color = "#ff9800";
    card.limit = Money::fromDouble(limit);
    card.monthlySpent = Money::fromDouble(monthlySpent);
    card.nextPayment = Money::fromDouble(nextPayment);
    card.cutoffDay = cutoffDay;
    card.paymentDueDay = paymentDueDay;
    return card;
}

// Collects one field of each row as text, in row order, so a comparison checks the order as well
// as the values. A row without the field gives an empty string rather than being skipped.
QStringList names(const QVariantList& rows, const char* field) {
    QStringList out;
    for (const QVariant& row : rows) out << row.toMap().value(field).toString();
    return out;
}

}  // namespace

// Tests with a _data twin run once per row of it; the columns and the QFETCH names and types must
// match exactly.
class DashboardViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Both limits belong to the lower level: red starts above 90, amber above 70. So 90.0 is still
    // amber and 90.1 red, while 70.0 is still teal and 70.01 amber.
    void budgetLevels_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<StatusLevel::Level>("level");
        QTest::newRow("900 of 1000 is amber, not red") << 90.0 << StatusLevel::Nearing;
        QTest::newRow("901 of 1000 is red") << 90.1 << StatusLevel::Over;
        QTest::newRow("just above 70 is amber") << 70.01 << StatusLevel::Nearing;
        QTest::newRow("700 of 1000 is teal") << 70.0 << StatusLevel::Fine;
        QTest::newRow("150 % is red") << 150.0 << StatusLevel::Over;
    }
    void budgetLevels() {
        QFETCH(double, percent);
        QFETCH(StatusLevel::Level, level);
        // The free function from the rules, not the view model's property of the same name.
        QCOMPARE(budgetLevel(percent), level);
    }

    // Cut-off day 10, payment day 5, 300.00 owed.
    void dueAlertWindow_data() {
        // The window runs from 7 days ahead down to the due day itself, and turns red at 3 days.
        // The level column is compared only in alerted rows; in the others it is a filler.
        QTest::addColumn<DateOnly>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("alerted");
        QTest::addColumn<StatusLevel::Level>("level");
        QTest::addColumn<QString>("dueDate");
        QTest::newRow("7 days: amber") << DateOnly(2025, 3, 29) << 7 << true << StatusLevel::Nearing << "2025-04-05";
        QTest::newRow("4 days: amber") << DateOnly(2025, 4, 1) << 4 << true << StatusLevel::Nearing << "2025-04-05";
        QTest::newRow("3 days: red") << DateOnly(2025, 4, 2) << 3 << true << StatusLevel::Over << "2025-04-05";
        QTest::newRow("due today: red") << DateOnly(2025, 4, 5) << 0 << true << StatusLevel::Over << "2025-04-05";
        // One day outside the window: 28 March is past the cut-off of the 10th, so payment falls
        // on 5 April, 3 + 5 = 8 days away.
        QTest::newRow("8 days: not yet") << DateOnly(2025, 3, 28) << 8 << false << StatusLevel::Nearing << "2025-04-05";
        // On the 9th the cut-off of the 10th has not come yet, so the due date is still 5 March: 5
        // - 9 = -4. Negative days fall outside the window.
        QTest::newRow("passed: not alerted") << DateOnly(2025, 3, 9) << -4 << false << StatusLevel::Nearing << "2025-03-05";
    }
    void dueAlertWindow() {
        QFETCH(DateOnly, today);
        QFETCH(int, days);
        QFETCH(bool, alerted);
        QFETCH(StatusLevel::Level, level);
        QFETCH(QString, dueDate);
        const Card card = cardWith(1000, 0, 300);
        // The result is optional, because a card that owes nothing has no days to count.
        QCOMPARE(daysUntilPayment(card, today), std::optional<int>(days));
        QCOMPARE(QString::fromStdString(paymentDueDate(card, today).format()), dueDate);
        const DueAlert alert = dueAlert({card}, today);
        QCOMPARE(alert.cards.size(), alerted ? 1u : 0u);
        if (alerted) QCOMPARE(alert.level, level);
        // Owing something, it is listed under the upcoming payments whatever the window.
        QCOMPARE(upcomingPayments({card}, today).size(), 1u);
    }

    void nothingOwedIsNeitherAlertedNorUpcoming() {
        // The card has 200 spent this month but a next payment of zero: the payment owed decides,
        // not the spending.
        const Card card = cardWith(1000, 200, 0);
        QCOMPARE(daysUntilPayment(card, DateOnly(2025, 3, 29)), std::nullopt);
        QVERIFY(dueAlert({card}, DateOnly(2025, 3, 29)).cards.empty());
        QVERIFY(upcomingPayments({card}, DateOnly(2025, 3, 29)).empty());
    }

    void alertLevelFollowsTheNearestCard() {
        Card far = cardWith(1000, 0, 100, 10, 5);  // 7 days on 2025-03-29
        // With payment on day 1 and today past the cut-off of the 10th, the due date is 1 April,
        // three days after 29 March.
        Card near = cardWith(1000, 0, 100, 10, 1);  // due 2025-04-01: 3 days
        far.name = "Lejana";
        near.name = "Cercana";
        const DueAlert alert = dueAlert({far, near}, DateOnly(2025, 3, 29));
        QCOMPARE(alert.cards.size(), 2u);
        QCOMPARE(alert.cards[0].name, "Lejana");  // the card list's order
        // The first card alone would be amber at 7 days; the second, at 3 days, makes the whole
        // alert red. The level must come from the smallest number of days, not from the first card
        // in the list.
        QCOMPARE(alert.level, StatusLevel::Over);
        // The upcoming payments put the nearest first.
        const auto upcoming = upcomingPayments({far, near}, DateOnly(2025, 3, 29));
        QCOMPARE(upcoming[0].name, "Cercana");
        QCOMPARE(upcoming[1].name, "Lejana");
    }

    // The banner starts at 80 % and turns red at 100 %. The level is chosen from the exact ratio
    // and only the text is rounded: 996 of 1000 reads 100% yet stays amber.
    void cardUsageBanners_data() {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("spent");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<StatusLevel::Level>("level");
        QTest::addColumn<double>("bar");
        QTest::addColumn<QString>("available");
        QTest::newRow("79.9 %: none") << 1000.0 << 799.0 << "" << StatusLevel::Fine << 0.799 << "Disponible: $201.00";
        QTest::newRow("80 %: amber") << 1000.0 << 800.0 << "🟡 80% del presupuesto usado" << StatusLevel::Nearing << 0.8
                                     << "Disponible: $200.00";
        QTest::newRow("99.6 % rounds to 100 but stays amber")
            << 1000.0 << 996.0 << "🟡 100% del presupuesto usado" << StatusLevel::Nearing << 0.996 << "Disponible: $4.00";
        QTest::newRow("100 %: red") << 1000.0 << 1000.0 << "🔴 Presupuesto mensual superado" << StatusLevel::Over << 1.0
                                    << "Disponible: $0.00";
        // The bar is capped at 1.0, while the available amount is not: 1000 - 1200 gives $-200.00.
        QTest::newRow("120 %: red, full bar, negative available")
            << 1000.0 << 1200.0 << "🔴 Presupuesto mensual superado" << StatusLevel::Over << 1.0 << "Disponible: $-200.00";
        // A zero limit must not be divided by: usage counts as 0 % whatever was spent, and the
        // available amount is 0 - 50.
        QTest::newRow("no limit: 0 %, no banner") << 0.0 << 50.0 << "" << StatusLevel::Fine << 0.0 << "Disponible: $-50.00";
    }
    void cardUsageBanners() {
        QFETCH(double, limit);
        QFETCH(double, spent);
        QFETCH(QString, banner);
        QFETCH(StatusLevel::Level, level);
        QFETCH(double, bar);
        QFETCH(QString, available);
        const CardUsage usage = cardUsage(cardWith(limit, spent));
        QCOMPARE(usage.bannerText, banner);
        QCOMPARE(usage.bannerLevel, level);
        // The fraction comes from a division of doubles, so it is compared within a tolerance.
        QVERIFY(qAbs(usage.barFraction - bar) < 1e-9);
        QCOMPARE(usage.availableText, available);
    }

    void categoryColoursAndLabels() {
        auto category = [](std::string key, std::string label, std::string color) {
            Category c;
            c.key = std::move(key);
            c.label = std::move(label);
            c.color = std::move(color);
            return c;
        };
        // "odd" has a colour text that QColor cannot read, which puts it on the fallback path
        // below although its category is stored.
        const std::vector<Category> stored = {category("food", "Comida", "#22c55e"), category("odd", "Rara", "verde")};
        QCOMPARE(categoryColor("food", stored), QColor("#22c55e"));
        QCOMPARE(categoryLabel("food", stored), "Comida");
        // A key with no stored category and no built-in label is shown as it is.
        QCOMPARE(categoryLabel("gone", stored), "gone");
        // Keys the ledger writes itself read in Spanish, unless a stored category names them.
        QCOMPARE(categoryLabel("debt_payment", stored), "Pago deuda");
        QCOMPARE(categoryLabel("loan_repayment", stored), "Cobro préstamo");
        QCOMPARE(categoryLabel("debt_payment", {category("debt_payment", "Deudas", "#ef4444")}), "Deudas");
        // Unknown keys and unreadable colours take a fallback colour, always the same for a key.
        const QColor gone = categoryColor("gone", stored);
        // Called with an empty category list on purpose: the fallback colour depends on the key
        // alone, so a category keeps its colour whatever else is stored.
        QCOMPARE(categoryColor("gone", {}), gone);
        QVERIFY(gone.isValid());
        QVERIFY(categoryColor("odd", stored).isValid());
    }

    void shortMonthNames() {
        // The argument is a year and month; the month picks the Spanish abbreviation.
        QCOMPARE(shortMonthName("2025-01"), "Ene");
        QCOMPARE(shortMonthName("2025-08"), "Ago");
        QCOMPARE(shortMonthName("2024-12"), "Dic");
    }

    void onboardingWhenThereIsNoAccount() {
        ScreenFixture f;
        // A card alone does not end the onboarding; only an account does.
        f.addCard("Visa", 1000, 0, 300);
        DashboardViewModel vm;
        // Before a context is set the page is Loading, so an unloaded dashboard is not mistaken
        // for an empty ledger.
        QCOMPARE(vm.pageState(), DashboardViewModel::PageState::Loading);
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.pageState(), DashboardViewModel::PageState::Onboarding);
        // The first account ends the onboarding.
        f.addAccount("Banco", 100);
        QTRY_COMPARE(vm.pageState(), DashboardViewModel::PageState::Ready);
    }

    void monthSummaryAndBudget() {
        ScreenFixture f;
        f.seedCategories();
        // The opening 5000 must not show up in the month's balance, which is income minus
        // expenses: 1000 - 1200 = -200.
        f.addAccount("Banco", 5000);
        f.record({.type = TxType::income, .amount = Money::fromDouble(1000), .description = "sueldo",
                  .category = "salary", .date = f.clock->today(), .account = "Banco"});
        f.spend(1200, "food", "Banco");
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.pageState(), DashboardViewModel::PageState::Ready);
        // Waited for as well, so the test does not depend on the figures arriving together with
        // the Ready state.
        QTRY_COMPARE(vm.balanceText(), "$-200.00");
        QCOMPARE(vm.healthText(), "⚠ Gastos superan ingresos");
        QCOMPARE(vm.incomeText(), "$1000.00");
        QCOMPARE(vm.expenseText(), "$1200.00");
        QVERIFY(!vm.showBudget());  // none set

        // 1200 spent of 1000 is 120 %. The text shows it in full, the fraction stops at 1.0 to fit
        // the bar, and anything above 90 is red.
        f.setBudget(1000);
        QTRY_VERIFY(vm.showBudget());
        QCOMPARE(vm.budgetPercentText(), "120%");
        QCOMPARE(vm.budgetFraction(), 1.0);
        QCOMPARE(vm.budgetLevel(), StatusLevel::Over);
        QCOMPARE(vm.budgetLine(), "$1200.00 de $1000.00");

        // Income that brings the balance to exactly zero is healthy.
        f.record({.type = TxType::income, .amount = Money::fromDouble(200), .description = "extra",
                  .category = "salary", .date = f.clock->today(), .account = "Banco"});
        // 1000 + 200 - 1200 = 0. The warning needs a negative balance, so zero counts as healthy.
        QTRY_COMPARE(vm.balanceText(), "$0.00");
        QCOMPARE(vm.healthText(), "✓ Finanzas saludables");

        // A budget of zero means no budget: the section is hidden and no percentage of zero is
        // shown.
        f.setBudget(0);
        QTRY_VERIFY(!vm.showBudget());
    }

    void topCategoriesRingAndLegend() {
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Banco", 10000);
        // Seven categories, one of them unknown to the category list.
        const std::vector<std::pair<std::string, double>> spending = {
            {"food", 30}, {"transport", 70}, {"health", 10}, {"mystery", 50}, {"education", 20}, {"shopping", 60},
            {"entertainment", 40}};
        // Recorded out of order of amount, so the descending order checked below has to come from
        // sorting and not from the order of entry.
        for (const auto& [key, amount] : spending) f.spend(amount, key, "Banco");
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        // All seven categories become slices of the ring, while the legend keeps the first five.
        QTRY_COMPARE(testing::rowMaps(vm.categorySlices()).size(), 7);
        const QVariantList legend = testing::rowMaps(vm.legendRows());
        QCOMPARE(legend.size(), 5);
        QCOMPARE(names(legend, "amountText"), QStringList({"$70.00", "$60.00", "$50.00", "$40.00", "$30.00"}));
        // The unknown key is shown as itself.
        QCOMPARE(legend[2].toMap().value("label").toString(), "mystery");
        QCOMPARE(names(legend, "label"), QStringList({"Transporte", "Compras", "mystery", "Entretenimiento", "Comida"}));
        // The last slice is the smallest amount, health with 10, which the legend leaves out.
        QCOMPARE(testing::rowMaps(vm.categorySlices())[6].toMap().value("value").toDouble(), 10.0);
    }

    void noSpendingShowsNoSlices() {
        ScreenFixture f;
        f.addAccount("Banco", 100);
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        // Waiting for Ready first matters: the rows are also empty while loading, so the checks
        // below would pass without proving anything.
        QTRY_COMPARE(vm.pageState(), DashboardViewModel::PageState::Ready);
        QVERIFY(testing::rowMaps(vm.categorySlices()).isEmpty());
        QVERIFY(testing::rowMaps(vm.legendRows()).isEmpty());
    }

    void ownerSelectorShowsEachOwnersAccounts() {
        ScreenFixture f;
        f.addAccount("Banco", 100);
        f.addAccount("Mamá", 50, OwnerType::third);
        f.addAccount("Ahorro", 300);
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        // Three accounts are stored but two rows are expected, since the selector starts on the
        // user's own accounts.
        QTRY_COMPARE(testing::rowMaps(vm.accountRows()).size(), 2);
        QCOMPARE(vm.ownerFilter(), DashboardViewModel::Owner::Own);
        QCOMPARE(names(testing::rowMaps(vm.accountRows()), "name"), QStringList({"Banco", "Ahorro"}));
        QCOMPARE(names(testing::rowMaps(vm.accountRows()), "balanceText"), QStringList({"$100.00", "$300.00"}));
        QSignalSpy changed(&vm, &DashboardViewModel::ownerFilterChanged);
        QSignalSpy cards(&vm, &DashboardViewModel::cardsChanged);
        // Applied at once, without a trip to the ledger: the signal and the new rows are checked
        // directly after the call, with no waiting.
        vm.setOwnerFilter(DashboardViewModel::Owner::Third);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cards.count(), 0);  // the cards did not change
        QCOMPARE(names(testing::rowMaps(vm.accountRows()), "name"), QStringList({"Mamá"}));
    }

    // An expense moves the figures and the account, not the cards: only the
    // groups it changed are told, once each (the commit's deliveries make one
    // update), and their texts are new when they are.
    void aCommitRedrawsOnlyTheGroupsItChanged() {
        ScreenFixture f;
        f.seedCategories();
        f.addAccount("Banco", 100);
        f.addCard("Visa", 1000);
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        // The page, the cards and the trend are all waited for before the spies are attached, so
        // signals of the first load are not counted as effects of the expense.
        QTRY_COMPARE(vm.pageState(), DashboardViewModel::PageState::Ready);
        QTRY_COMPARE(testing::rowMaps(vm.cardTiles()).size(), 1);
        QTRY_COMPARE(vm.trendState(), DashboardViewModel::PageState::Ready);
        QSignalSpy summary(&vm, &DashboardViewModel::summaryChanged);
        QSignalSpy cards(&vm, &DashboardViewModel::cardsChanged);
        QSignalSpy owner(&vm, &DashboardViewModel::ownerFilterChanged);
        QSignalSpy trend(&vm, &DashboardViewModel::trendChanged);
        QSignalSpy topCategories(&vm, &DashboardViewModel::topCategoriesChanged);

        // 40 spent from an account of 100 leaves 60. The summary, the trend and the top categories
        // change with it; the cards and the owner selector do not.
        f.spend(40, "food", "Banco");
        QTRY_COMPARE(vm.expenseText(), "$40.00");
        QTRY_COMPARE(names(testing::rowMaps(vm.accountRows()), "balanceText"), QStringList({"$60.00"}));
        QTest::qWait(300);  // time for any later delivery of the same commit
        // Exact counts: two would mean one commit was told in pieces, zero that the texts changed
        // without a signal.
        QCOMPARE(summary.count(), 1);
        QCOMPARE(trend.count(), 1);
        QCOMPARE(topCategories.count(), 1);
        QCOMPARE(cards.count(), 0);
        QCOMPARE(owner.count(), 0);
    }

    void cardsSections() {
        // The 29th is past the cut-off day of every card here, so both payments owed fall in
        // April.
        ScreenFixture f(DateOnly(2025, 3, 29));
        f.addAccount("Banco", 100);
        f.addCard("Visa", 1000, 800, 300, 10, 5);  // due in 7 days
        f.addCard("Master", 500, 0, 0);            // owes nothing
        f.addCard("Amex", 2000, 100, 50, 25, 1);   // due 2025-04-01: 3 days
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(testing::rowMaps(vm.cardTiles()).size(), 3);
        QVERIFY(vm.showDueAlert());
        QCOMPARE(vm.dueAlertTitle(), "Vencimiento de 2 tarjeta(s) en los próximos días");
        // The alert keeps the order of the card list, while the upcoming payments below are sorted
        // by due date, which puts Amex before Visa. Master owes nothing and appears in neither.
        QCOMPARE(vm.dueAlertLines(), QStringList({"Visa: vence en 7 día(s)", "Amex: vence en 3 día(s)"}));
        // Red because of Amex at 3 days, although Visa, listed first, is at 7.
        QCOMPARE(vm.dueAlertLevel(), StatusLevel::Over);
        QCOMPARE(names(testing::rowMaps(vm.upcomingPayments()), "name"), QStringList({"Amex", "Visa"}));
        QCOMPARE(names(testing::rowMaps(vm.upcomingPayments()), "dueText"), QStringList({"Vence: 2025-04-01", "Vence: 2025-04-05"}));
        // Visa has used 800 of 1000, exactly the 80 % at which the amber banner starts; the other
        // two are below it.
        QCOMPARE(names(testing::rowMaps(vm.cardTiles()), "bannerText"), QStringList({"🟡 80% del presupuesto usado", "", ""}));
    }

    void trendInJanuary() {
        // A January date makes the six-month window cross into the previous year: August 2025 to
        // January 2026.
        ScreenFixture f(DateOnly(2026, 1, 20));
        f.seedCategories();
        f.addAccount("Banco", 1000);
        // Dated by hand in October, the third month of the window, so its 25 belongs at index 2.
        // The spending of 40 below falls in the current month, the last position.
        f.record({.type = TxType::expense, .amount = Money::fromDouble(25), .description = "octubre",
                  .category = "food", .date = DateOnly(2025, 10, 3), .account = "Banco"});
        f.spend(40, "food", "Banco");
        DashboardViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.trendState(), DashboardViewModel::PageState::Ready);
        QCOMPARE(vm.trendLabels(), QStringList({"Ago", "Sep", "Oct", "Nov", "Dic", "Ene"}));
        // Months without spending are present as 0.0, which keeps values and labels the same
        // length and aligned by index.
        QCOMPARE(vm.trendValues(), QVariantList({0.0, 0.0, 25.0, 0.0, 0.0, 40.0}));
        QCOMPARE(vm.trendMax(), 40.0);
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::DashboardViewModelTest)
#include "dashboard_view_model_test.moc"
