#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <vector>

#include "ledger_generator.h"
#include "presentation/features/dashboard/dashboard_view_model.h"
#include "presentation/features/transactions/transactions_view_model.h"
#include "presentation/shared/display_format.h"
#include "screen_fixture.h"

namespace lumarest {

using testing::ScreenFixture;

// How long after a commit the screens show it, on a generated ledger of
// 100,000 transactions (or LUMAREST_BENCH_TRANSACTIONS), with the dashboard
// and the transactions list both alive as in the application. Prints the
// figures; checks they are right, that each commit is one update of the
// dashboard, and that a row reaches the list well within a generous bound
// (the aim is a frame, 16 ms), so that a regression fails.
class DashboardLatencyTest : public QObject {
    Q_OBJECT

private slots:
    void commitToUpdatedFigures() {
        const bench::LedgerShape shape = bench::benchLedgerShape();
        ScreenFixture f(shape.lastDay);
        // Late on the last day: each expense recorded is the newest, at the top of the list.
        f.clock->set(testing::noonOf(shape.lastDay) + std::chrono::hours(11), shape.lastDay);
        QElapsedTimer generating;
        generating.start();
        const bench::GeneratedLedger ledger = bench::generateLedger(*f.container, shape);
        qInfo("generated %d transactions in %lld ms", shape.transactions, generating.elapsed());

        DashboardViewModel dashboard;
        dashboard.setContext(f.context.get());
        TransactionsViewModel list;
        list.setContext(f.context.get());
        QTRY_VERIFY_WITH_TIMEOUT(dashboard.pageState() == DashboardViewModel::PageState::Ready, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(list.state() == TransactionsViewModel::State::Ready, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(dashboard.trendState() == DashboardViewModel::PageState::Ready, 30000);
        // The list holds its first page, not the ledger.
        const int rowsBefore = list.model()->rowCount();
        QVERIFY(rowsBefore > 0 && rowsBefore < shape.transactions / 10);
        QVERIFY(list.model()->canFetchMore({}));

        std::vector<qint64> toDashboard;
        std::vector<qint64> toList;
        // The longest the UI thread was busy in one go while both screens took
        // the write in: what a frame may be delayed by.
        std::vector<qint64> longestStep;
        // Each commit is one update of the dashboard, however the figures' deliveries are spread.
        QSignalSpy summaryUpdates(&dashboard, &DashboardViewModel::summaryChanged);
        QSignalSpy trendUpdates(&dashboard, &DashboardViewModel::trendChanged);
        const std::string account = ledger.accountNames.front();
        for (int i = 0; i < 15; ++i) {
            const QString expenseBefore = dashboard.expenseText();
            const int rows = list.model()->rowCount();
            f.spend(1.25, "food", account, "medición");  // returns once committed
            QElapsedTimer sinceCommit;
            sinceCommit.start();
            qint64 dashboardAt = -1;
            qint64 listAt = -1;
            qint64 longest = 0;
            while ((dashboardAt < 0 || listAt < 0) && sinceCommit.elapsed() < 10000) {
                QElapsedTimer step;
                step.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                longest = std::max(longest, step.nsecsElapsed() / 1000);
                if (dashboardAt < 0 && dashboard.expenseText() != expenseBefore) dashboardAt = sinceCommit.nsecsElapsed() / 1000;
                if (listAt < 0 && list.model()->rowCount() == rows + 1) listAt = sinceCommit.nsecsElapsed() / 1000;
            }
            QVERIFY(dashboardAt >= 0 && listAt >= 0);
            QTest::qWait(200);  // any later delivery of the same commit
            QCOMPARE(summaryUpdates.count(), i + 1);
            QCOMPARE(trendUpdates.count(), i + 1);
            toDashboard.push_back(dashboardAt);
            toList.push_back(listAt);
            longestStep.push_back(longest);
        }
        auto median = [](std::vector<qint64> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        auto worst = [](const std::vector<qint64>& v) { return *std::max_element(v.begin(), v.end()); };
        qInfo("commit -> dashboard figures: median %.1f ms, worst %.1f ms", median(toDashboard) / 1000.0,
              worst(toDashboard) / 1000.0);
        qInfo("commit -> transactions list row: median %.1f ms, worst %.1f ms", median(toList) / 1000.0,
              worst(toList) / 1000.0);
        qInfo("longest UI-thread step meanwhile: median %.1f ms, worst %.1f ms", median(longestStep) / 1000.0,
              worst(longestStep) / 1000.0);
        QCOMPARE(list.model()->rowCount(), rowsBefore + 15);
        QCOMPARE(list.model()->data(list.model()->index(0), TransactionListModel::TitleRole).toString(), "medición");
        QVERIFY2(median(toList) <= 100000, "a new row took more than 100 ms to reach the transactions list");
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::DashboardLatencyTest)
#include "dashboard_latency_test.moc"
