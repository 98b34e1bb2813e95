#pragma once

#include <QColor>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

#include "application/reports/derived_value.h"
#include "domain/entities/account.h"
#include "domain/entities/card.h"
#include "domain/entities/category.h"
#include "domain/usecases/reports/records/month_records.h"
#include "presentation/features/dashboard/dashboard_rows.h"
#include "presentation/shared/card_usage.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// Everything the dashboard shows, derived from the live account, card and
// category lists and the month's summary, budget status and six-month trend.
// It redraws (changed()) after every delivery; today's date is read afresh each time.
// Its load state is that of the accounts and, once there is one, the month's summary.
class DashboardViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(PageState pageState READ pageState NOTIFY pageChanged)

    Q_PROPERTY(QString balanceText READ balanceText NOTIFY summaryChanged)
    Q_PROPERTY(QString healthText READ healthText NOTIFY summaryChanged)
    Q_PROPERTY(QString incomeText READ incomeText NOTIFY summaryChanged)
    Q_PROPERTY(QString expenseText READ expenseText NOTIFY summaryChanged)

    Q_PROPERTY(bool showBudget READ showBudget NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetPercentText READ budgetPercentText NOTIFY budgetChanged)
    Q_PROPERTY(double budgetFraction READ budgetFraction NOTIFY budgetChanged)
    Q_PROPERTY(lumarest::StatusLevel::Level budgetLevel READ budgetLevel NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetLine READ budgetLine NOTIFY budgetChanged)

    Q_PROPERTY(bool showDueAlert READ showDueAlert NOTIFY cardsChanged)
    Q_PROPERTY(QString dueAlertTitle READ dueAlertTitle NOTIFY cardsChanged)
    Q_PROPERTY(QStringList dueAlertLines READ dueAlertLines NOTIFY cardsChanged)
    Q_PROPERTY(lumarest::StatusLevel::Level dueAlertLevel READ dueAlertLevel NOTIFY cardsChanged)

    // Every category of the month, largest first.
    Q_PROPERTY(lumarest::RowModel* categorySlices READ categorySlices CONSTANT)
    // The five largest.
    Q_PROPERTY(lumarest::RowModel* legendRows READ legendRows CONSTANT)

    Q_PROPERTY(Owner ownerFilter READ ownerFilter WRITE setOwnerFilter NOTIFY ownerFilterChanged)
    // The accounts of the chosen owner.
    Q_PROPERTY(lumarest::RowModel* accountRows READ accountRows CONSTANT)

    Q_PROPERTY(lumarest::RowModel* upcomingPayments READ upcomingPayments CONSTANT)
    // Every card's usage, in the card list's order.
    Q_PROPERTY(lumarest::RowModel* cardTiles READ cardTiles CONSTANT)

    Q_PROPERTY(PageState trendState READ trendState NOTIFY trendChanged)
    Q_PROPERTY(QString trendErrorText READ trendErrorText NOTIFY trendChanged)
    Q_PROPERTY(QStringList trendLabels READ trendLabels NOTIFY trendChanged)  // "Ago" ... oldest first
    Q_PROPERTY(QVariantList trendValues READ trendValues NOTIFY trendChanged)  // expenses in dollars
    Q_PROPERTY(double trendMax READ trendMax NOTIFY trendChanged)

public:
    // Loading: a progress indicator; Failed: errorText; Onboarding: no account yet.
    enum class PageState { Loading, Failed, Onboarding, Ready };
    Q_ENUM(PageState)
    enum class Owner { Own, Third };
    Q_ENUM(Owner)

    explicit DashboardViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    PageState pageState() const;
    QString balanceText() const;
    QString healthText() const;
    QString incomeText() const;
    QString expenseText() const;
    bool showBudget() const;
    QString budgetPercentText() const;
    double budgetFraction() const;
    StatusLevel::Level budgetLevel() const;
    QString budgetLine() const;
    bool showDueAlert() const;
    QString dueAlertTitle() const;
    QStringList dueAlertLines() const;
    StatusLevel::Level dueAlertLevel() const;
    RowListModel<CategorySliceRow>* categorySlices() { return &slices_; }
    RowListModel<CategoryLegendRow>* legendRows() { return &legend_; }
    Owner ownerFilter() const { return ownerFilter_; }
    void setOwnerFilter(Owner owner);
    RowListModel<AccountBalanceRow>* accountRows() { return &accountRows_; }
    RowListModel<UpcomingPaymentRow>* upcomingPayments() { return &upcoming_; }
    RowListModel<CardUsageRow>* cardTiles() { return &cardTiles_; }
    PageState trendState() const;
    QString trendErrorText() const;
    QStringList trendLabels() const;
    QVariantList trendValues() const;
    double trendMax() const;

signals:
    // One per group of properties: a commit that moves the cards redraws only what shows them.
    void pageChanged();
    void summaryChanged();
    void budgetChanged();
    void cardsChanged();
    void ownerFilterChanged();
    void trendChanged();
    // The month's top categories (categorySlices, legendRows) were shown again.
    void topCategoriesChanged();

protected:
    void start() override;

private:
    // What a delivery or the owner filter changed, for redraw().
    enum Part : unsigned { Accounts = 1, Cards = 2, Categories = 4, Summary = 8, Budget = 16, Trend = 32, OwnerChoice = 64 };
    // A delivered value, or the text of the error that reading it raised; nothing while loading.
    template <class T>
    struct Delivered {
        std::optional<T> value;
        QString error;
        bool arrived = false;
        void take(const LiveValue<T>& delivery);
    };
    template <class T>
    void bindList(LiveBinding<T>& binding, LiveQuery<T> query, Delivered<T>& slot, Part part);
    template <class T>
    typename DerivedValue<T>::Listening listenTo(DerivedValue<T>& value, Delivered<T>& slot, Part part);
    // Marks `part` changed; the deliveries of one commit arrive together and are drawn once.
    void markChanged(Part part);
    // Shows again what the changed parts feed, then the load state, then their groups' signals.
    void redraw();
    void showTopCategories();
    void showAccountRows();
    void showCardRows();
    void refreshLoadState();
    DateOnly today() const;
    std::vector<CategoryTotal> monthTopCategories() const;

    Owner ownerFilter_ = Owner::Own;
    unsigned changed_ = 0;        // Parts changed since the last redraw
    bool redrawQueued_ = false;
    RowListModel<CategorySliceRow> slices_;
    RowListModel<CategoryLegendRow> legend_;
    RowListModel<AccountBalanceRow> accountRows_;
    RowListModel<UpcomingPaymentRow> upcoming_;
    RowListModel<CardUsageRow> cardTiles_;

    Delivered<std::vector<Account>> accounts_;
    Delivered<std::vector<Card>> cards_;
    Delivered<std::vector<Category>> categories_;
    bool figuresLogged_ = false;  // the first delivery of every figure, for the start-up log
    Delivered<MonthlySummary> summary_;
    Delivered<BudgetStatus> budget_;
    Delivered<std::vector<MonthlySummary>> trend_;

    LiveBinding<std::vector<Account>> accountsBinding_;
    LiveBinding<std::vector<Card>> cardsBinding_;
    LiveBinding<std::vector<Category>> categoriesBinding_;
    DerivedValue<MonthlySummary>::Listening summaryListening_;
    DerivedValue<BudgetStatus>::Listening budgetListening_;
    DerivedValue<std::vector<MonthlySummary>>::Listening trendListening_;
};

}  // namespace lumarest
