/*
 * Checks what the transactions screen lists after writes, filter choices and deletions, by reading
 * the view model's list model role by role. Rows are stored raw with put() or recorded through the
 * fixture, which also moves account balances. The list refills asynchronously after a commit, so
 * most checks use QTRY_ macros, which retry until the value fits. The chosen filter lives in the
 * screen context, not in the view model, and so outlasts any one list.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "domain/repositories/repositories.h"
#include "presentation/features/transactions/transaction_list_model.h"
#include "presentation/features/transactions/transaction_list_rules.h"
#include "presentation/features/transactions/transactions_view_model.h"
#include "screen_fixture.h"
#include "support/row_maps.h"

namespace lumarest {

using testing::ScreenFixture;

namespace {

// Reads one role from top to bottom, so a single comparison checks the number of rows, their order
// and their content.
QStringList column(TransactionListModel& model, int role) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row), role).toString();
    return out;
}

// Builds a plain row worth $50.00, as Money counts cents here. Passing a transferId makes it one
// leg of a transfer; two legs belong together when they carry the same one.
Transaction tx(std::string id, TxType type, std::optional<std::string> account, std::optional<std::string> transferId = {}) {
    Transaction t;
    t.id = std::move(id);
    t.type = type;
    t.amount = Money(5000);
    // Copied from the field, because the parameter was moved from above.
    t.description = t.id;
    t.category = transferId ? "transfer" : "food";
    t.date = DateOnly(2025, 3, 7);
    t.account = std::move(account);
    t.transferId = std::move(transferId);
    return t;
}

// Stores the transactions as they are, each write one commit.
void put(ScreenFixture& f, const std::vector<Transaction>& rows) {
    // Goes straight to the repository, past the use case that records a transaction, so the
    // accounts named needn't exist and no balance moves. Adding an id that is already stored
    // replaces its row.
    f.job([&] {
        for (const Transaction& t : rows) f.container->transactionRepositoryProvider().add(t);
    });
}

}  // namespace

class TransactionsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void transfersShowOnce() {
        // The incoming leg comes first in the list; the outgoing leg takes its place.
        ScreenFixture f;
        // The rows share one date and are listed in the order stored: in, a, out, b, lonely.
        // Unfiltered, "out" moves up to the place of "in", which gives out, a, b, lonely.
        put(f, {tx("in", TxType::income, "Ahorro", "t1"), tx("a", TxType::expense, "Banco"),
                tx("out", TxType::expense, "Banco", "t1"), tx("b", TxType::income, "Ahorro"),
                // A transfer leg whose partner is missing stays as it is.
                tx("lonely", TxType::income, "Ahorro", "t2")});
        TransactionsViewModel vm;
        vm.setContext(f.context.get());
        OriginFilter& filter = *f.context->originFilter();
        QTRY_COMPARE(column(*vm.model(), TransactionListModel::IdRole), QStringList({"out", "a", "b", "lonely"}));
        filter.set("Banco", {});
        // Under an account filter only that account's leg is left, so nothing is folded together
        // and "out" keeps its own place after "a".
        QTRY_COMPARE(column(*vm.model(), TransactionListModel::IdRole), QStringList({"a", "out"}));
        filter.set("Ahorro", {});
        QTRY_COMPARE(column(*vm.model(), TransactionListModel::IdRole), QStringList({"in", "b", "lonely"}));
        filter.set({}, "Visa");
        QTRY_COMPARE(column(*vm.model(), TransactionListModel::IdRole), QStringList({}));
    }

    void rowTexts() {
        Transaction t = tx("x", TxType::income, "Banco");
        // The sign comes from the type and not from the amount, which is positive in both cases:
        // income shows a plus, a card charge a minus.
        QCOMPARE(transactionAmountText(t), "+$50.00");
        t.type = TxType::creditCharge;
        t.card = "Visa";
        QCOMPARE(transactionSubtitle(t), "2025-03-07 · Banco · 💳 Visa");
        QCOMPARE(transactionAmountText(t), "-$50.00");
        t.account.reset();
        t.card.reset();
        // A missing account or card drops out together with its separator, leaving the date alone.
        QCOMPARE(transactionSubtitle(t), "2025-03-07");
    }

    // A commit touches only the rows that changed, so a view keeps its place.
    void modelChangesOnlyWhatDiffers() {
        ScreenFixture f;
        // The list runs from the latest date to the earliest, so the day fixes the place of a row:
        // days 4, 3, 2 and 1 give a, b, c, d.
        auto on = [](int day, std::string id) {
            Transaction t = tx(std::move(id), TxType::expense, "Banco");
            t.date = DateOnly(2025, 3, day);
            return t;
        };
        put(f, {on(4, "a"), on(3, "b"), on(2, "c"), on(1, "d")});
        TransactionsViewModel vm;
        vm.setContext(f.context.get());
        TransactionListModel& model = *vm.model();
        QTRY_COMPARE(model.rowCount(), 4);
        // Checks the model's signals and indexes at each change from here on and fails the test if
        // they contradict each other.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies are made after the first load, so they count only what later commits change.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        put(f, {on(5, "new")});
        QTRY_COMPARE(model.rowCount(), 5);
        QCOMPARE(inserted.count(), 1);
        // rowsInserted carries the parent, the first row and the last row. First and last are both
        // 0: the row of day 5 went in alone at the top.
        QCOMPARE(inserted[0][1].toInt(), 0);
        QCOMPARE(inserted[0][2].toInt(), 0);

        f.job([&] { f.container->transactionRepositoryProvider().remove("b"); });
        QTRY_COMPARE(model.rowCount(), 4);
        QCOMPARE(removed.count(), 1);
        // The list was new, a, b, c, d, so "b" left from row 2.
        QCOMPARE(removed[0][1].toInt(), 2);
        QCOMPARE(column(model, TransactionListModel::IdRole), QStringList({"new", "a", "c", "d"}));

        // A row edited in place (same id, another amount) is replaced, and only it.
        Transaction edited = on(4, "a");
        edited.amount = Money(99900);
        inserted.clear();
        removed.clear();
        put(f, {edited});
        // An edit shows as one removal and one insertion at the same place, here row 1, just below
        // "new".
        QTRY_COMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(inserted[0][2].toInt(), 1);
        QCOMPARE(column(model, TransactionListModel::AmountTextRole).at(1), "-$999.00");
        // No reset in the whole case. A reset would make a view forget its scroll position and
        // selection.
        QCOMPARE(reset.count(), 0);
    }

    void filterIsSharedForTheRun() {
        ScreenFixture f;
        f.addAccount("Banco", 500);
        f.addAccount("Ahorro", 0);
        f.addCard("Visa", 1000);
        f.record({.type = TxType::transfer, .amount = Money::fromDouble(50), .description = "ahorro",
                  .category = "transfer", .date = f.clock->today(), .fromAccount = "Banco", .toAccount = "Ahorro"});
        f.record({.type = TxType::creditCharge, .amount = Money::fromDouble(20), .description = "cine",
                  .category = "entertainment", .date = DateOnly(2025, 3, 14), .card = "Visa"});

        // Held by pointer so that it can be destroyed before the second view model is made, which
        // leaves the context as the only place where the filter can survive.
        auto vm = std::make_unique<TransactionsViewModel>();
        vm->setContext(f.context.get());
        QTRY_COMPARE(vm->state(), TransactionsViewModel::State::Ready);
        QTRY_COMPARE(testing::rowMaps(vm->filterEntries()).size(), 4);
        QCOMPARE(vm->filterIndex(), 0);
        QStringList entryTexts;
        for (const QVariant& entry : testing::rowMaps(vm->filterEntries())) entryTexts << entry.toMap().value("text").toString();
        // The positions here are the numbers chooseFilter() takes: 0 for everything, then the
        // accounts, then the cards, so 2 is "Ahorro" and 3 is "Visa".
        QCOMPARE(entryTexts, QStringList({"Todos", "🏦 Banco", "🏦 Ahorro", "💳 Visa"}));
        TransactionListModel& model = *vm->model();
        // Two rows although the transfer has two legs: without a filter it shows once, as money
        // leaving "Banco".
        QCOMPARE(column(model, TransactionListModel::AmountTextRole), QStringList({"-$50.00", "-$20.00"}));
        QVERIFY(column(model, TransactionListModel::SubtitleRole)[0].contains("Banco"));

        vm->chooseFilter(2);  // Ahorro: the incoming leg
        QTRY_COMPARE(column(model, TransactionListModel::AmountTextRole), QStringList({"+$50.00"}));
        QVERIFY(column(model, TransactionListModel::SubtitleRole)[0].contains("Ahorro"));
        vm->chooseFilter(3);  // Visa: the card's charge only
        QTRY_COMPARE(column(model, TransactionListModel::TitleRole), QStringList({"cine"}));

        // Another list made later in the run starts on the same filter.
        vm.reset();
        TransactionsViewModel again;
        again.setContext(f.context.get());
        QTRY_COMPARE(again.state(), TransactionsViewModel::State::Ready);
        QTRY_COMPARE(again.filterIndex(), 3);
        QCOMPARE(again.model()->rowCount(), 1);
        again.chooseFilter(-1);  // nothing chosen: every transaction
        QCOMPARE(again.filterIndex(), 0);
        QTRY_COMPARE(again.model()->rowCount(), 2);
    }

    void deletingATransferRestoresBothAccounts() {
        ScreenFixture f;
        f.addAccount("Banco", 500);
        f.addAccount("Ahorro", 0);
        f.record({.type = TxType::transfer, .amount = Money::fromDouble(50), .description = "ahorro",
                  .category = "transfer", .date = f.clock->today(), .fromAccount = "Banco", .toAccount = "Ahorro"});
        TransactionsViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.model()->rowCount(), 1);
        QSignalSpy notices(&vm, &TransactionsViewModel::notice);
        // The id is that of the outgoing leg, the only one listed. Deleting it must undo the other
        // leg too: the transfer had left 450 and 50, and the balances return to 500 and 0.
        vm.deleteTransaction(vm.model()->data(vm.model()->index(0), TransactionListModel::IdRole).toString());
        QTRY_COMPARE(vm.model()->rowCount(), 0);
        // A successful deletion is silent; notices are for failures.
        QCOMPARE(notices.count(), 0);
        QCOMPARE(f.account("Banco").balance, Money::fromDouble(500));
        QCOMPARE(f.account("Ahorro").balance, Money::fromDouble(0));
    }

    void aFailedDeletionIsANotice() {
        ScreenFixture f;
        f.addAccount("Banco", 500);
        f.spend(10, "food", "Banco");
        TransactionsViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.model()->rowCount(), 1);
        QSignalSpy notices(&vm, &TransactionsViewModel::notice);
        vm.deleteTransaction("no-such-id");
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), "Transaction no encontrado: no-such-id");
        QCOMPARE(f.transactions().size(), 1u);
        // 500 less the 10 spent: the failed deletion gave nothing back.
        QCOMPARE(f.account("Banco").balance, Money::fromDouble(490));
    }

    // lumarest-cli writing to the same file: seen once the application is active again.
    void anotherProcessesWriteShowsOnActivation() {
        ScreenFixture f;
        f.addAccount("Banco", 500);
        TransactionsViewModel vm;
        vm.setContext(f.context.get());
        QTRY_COMPARE(vm.state(), TransactionsViewModel::State::Ready);
        QCOMPARE(vm.model()->rowCount(), 0);
        {
            // A second container on the same directory takes the part of the other process. The
            // scope destroys it before the list is looked at.
            AppContainer other({.dataDirectory = f.dir.path()});
            runLedgerOperation(other.ledgerWorkerProvider(), [&] {
                return other.addTransactionUseCaseProvider().call(
                    {.type = TxType::expense, .amount = Money::fromDouble(5), .description = "desde la terminal",
                     .category = "food", .date = DateOnly(2025, 3, 15), .account = "Banco"},
                    other.idGeneratorProvider());
            });
        }
        QTest::qWait(50);
        QCOMPARE(vm.model()->rowCount(), 0);  // nothing tells this process yet
        // Losing the focus must not refresh the list; only becoming active does.
        f.context->onApplicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(50);
        QCOMPARE(vm.model()->rowCount(), 0);
        f.context->onApplicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(vm.model()->rowCount(), 1);
        QCOMPARE(column(*vm.model(), TransactionListModel::TitleRole), QStringList({"desde la terminal"}));
    }
};

}  // namespace lumarest

// Supplies main() with an application object and runs the one test class of this program.
QTEST_MAIN(lumarest::TransactionsViewModelTest)
#include "transactions_view_model_test.moc"
