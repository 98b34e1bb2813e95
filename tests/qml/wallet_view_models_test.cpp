/*
 * Checks the accounts and cards view models of the wallet against a real ledger, from the text a
 * user types to the row that ends up stored. The helpers seed accounts, cards and movements
 * through ledger.job, and bindAndLoad then attaches a view model to the same ledger. Changes come
 * back to the view model through live lists, so a test waits with becomes or a signal spy before
 * it reads the rows, and uses storedAccount or storedCard to see what was really written. Amounts
 * are held in hundredths: Money(1250) is shown as $12.50.
 */
#include <QSignalSpy>
#include <QtTest>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "presentation/features/wallet/accounts_view_model.h"
#include "presentation/features/wallet/cards_view_model.h"
#include "presentation/features/wallet/monthly_init_notice.h"
#include "support/row_maps.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ViewModelLedger;

// Goes through the add use case, as the form would, with ids drawn from ledger.newId. A test that
// needs the id therefore reads it back from a row or from the store.
void addAccount(ViewModelLedger& ledger, const std::string& name, Money balance, OwnerType owner = OwnerType::own) {
    ledger.job([&] {
        return ledger.container->addAccountUseCaseProvider().call(
            {.name = name, .balance = balance, .color = "#10b981", .ownerType = owner}, ledger.newId);
    });
}

// The limit of 1000.00, cut-off day 15 and payment day 5 are fixed here, and cardEditors compares
// against exactly these values.
void addCard(ViewModelLedger& ledger, const std::string& name) {
    ledger.job([&] {
        return ledger.container->addCardUseCaseProvider().call(
            {.name = name, .limit = Money(100000), .color = "#00d4a8", .cutoffDay = 15, .paymentDueDay = 5},
            ledger.newId);
    });
}

// Writes straight to the repository, so the caller picks the id and the date. The type is the
// caller's too: an income can be stored with this helper, and the amount stays positive either
// way.
void addExpense(ViewModelLedger& ledger, const std::string& id, const std::string& account, int day, TxType type) {
    ledger.job([&] {
        Transaction tx;
        tx.id = id;
        tx.type = type;
        tx.amount = Money(1250);
        tx.description = "Movimiento " + id;
        tx.category = "food";
        tx.date = DateOnly(2025, 3, day);
        tx.account = account;
        ledger.container->transactionRepositoryProvider().add(tx);
    });
}

// The lookup result is dereferenced unchecked, so an account of that name must already be stored.
// The lambda returns by value, so the copy is made inside the job.
Account storedAccount(ViewModelLedger& ledger, const std::string& name) {
    return ledger.job([&] { return *ledger.container->accountRepositoryProvider().findByIdOrName(name); });
}

Card storedCard(ViewModelLedger& ledger, const std::string& name) {
    return ledger.job([&] { return *ledger.container->cardRepositoryProvider().findByIdOrName(name); });
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the contents.
QStringList accountNames(const QVariantList& accounts) {
    QStringList names;
    for (const QVariant& account : accounts) names.append(account.toMap().value("name").toString());
    return names;
}

// Waits until `read` gives `expected` (the live lists deliver asynchronously).
template <class Read, class T>
bool becomes(Read read, const T& expected) {
    // qWaitFor runs the event loop between tries, which lets queued deliveries reach the view
    // model. `read` is called afresh on each try, so it must fetch the current value and not a
    // captured copy.
    return QTest::qWaitFor([&] { return read() == expected; }, 5000);
}

// Stores the account "Banco" holding 10.00, shows it in `accounts` and returns
// its id (empty when it did not show).
QString showOneAccount(ViewModelLedger& ledger, AccountsViewModel& accounts) {
    addAccount(ledger, "Banco", Money(1000));
    // The `||` keeps the wait from starting when binding failed. first() below is reached only
    // after the own count is 1.
    if (!testing::bindAndLoad(accounts, ledger) || !becomes([&] { return accounts.ownCount(); }, 1)) return {};
    return testing::rowMaps(accounts.accounts()).first().toMap().value("accountId").toString();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The tests that store something build their own ledger, so none depends on
// what another left behind.
class WalletViewModelsTest : public QObject {
    Q_OBJECT

private slots:
    void ownerCountsAndTheSharedFilter() {
        ViewModelLedger ledger;
        addAccount(ledger, "Banco", Money(1000));
        addAccount(ledger, "Efectivo", Money(500));
        addAccount(ledger, "Cuenta de mamá", Money(0), OwnerType::third);
        AccountsViewModel accounts;
        QVERIFY(testing::bindAndLoad(accounts, ledger));

        // Only the own count is waited for. The third-party count and the rows are read right
        // after it, so they must be up to date by the time it changes.
        QVERIFY(becomes([&] { return accounts.ownCount(); }, 2));
        QCOMPARE(accounts.thirdCount(), 1);
        QCOMPARE(accountNames(testing::rowMaps(accounts.accounts())), QStringList({"Banco", "Efectivo"}));

        // No wait follows: the filter has to act on the rows already loaded before setShowThird
        // returns.
        accounts.setShowThird(true);
        QCOMPARE(accountNames(testing::rowMaps(accounts.accounts())), QStringList({"Cuenta de mamá"}));
        QCOMPARE(testing::rowMaps(accounts.accounts()).first().toMap().value("ownerChip").toString(), "Cuenta de terceros");

        // Another opening of the tab keeps the filter chosen before.
        AccountsViewModel reopened;
        // The second view model is bound to the same ledger and never told about the filter, so
        // showThird() can be true only if the choice is kept outside the first one.
        QVERIFY(testing::bindAndLoad(reopened, ledger));
        QVERIFY(reopened.showThird());
    }

    void recentMovementsShowTheFourNewestOfTheAccount() {
        ViewModelLedger ledger;
        addAccount(ledger, "Banco", Money(1000));
        addAccount(ledger, "Efectivo", Money(500));
        // Six movements on days 1 to 6, of which the last is an income. The four newest are days
        // 6, 5, 4 and 3, so the first row reads 2025-03-06 with a plus sign and the last
        // 2025-03-03 with a minus.
        for (int day = 1; day <= 6; ++day)
            addExpense(ledger, "tx" + std::to_string(day), "Banco", day, day == 6 ? TxType::income : TxType::expense);
        AccountsViewModel accounts;
        QVERIFY(testing::bindAndLoad(accounts, ledger));

        // value(row) gives an empty variant for a row that has not arrived yet, where at() would
        // assert, so this can be polled from the start.
        const auto movementsOf = [&](int row) {
            return testing::rowMaps(testing::rowMaps(accounts.accounts()).value(row).toMap().value("movements"));
        };
        QVERIFY(becomes([&] { return movementsOf(0).size(); }, 4));
        const QVariantMap newest = movementsOf(0).first().toMap();
        QCOMPARE(newest.value("date").toString(), "2025-03-06");
        QCOMPARE(newest.value("description").toString(), "Movimiento tx6");
        QCOMPARE(newest.value("amountText").toString(), "+$12.50");
        QCOMPARE(movementsOf(0).last().toMap().value("date").toString(), "2025-03-03");
        QCOMPARE(movementsOf(0).last().toMap().value("amountText").toString(), "-$12.50");
        QVERIFY(movementsOf(1).isEmpty());
    }

    void balanceEditorStoresNumbersOnly() {
        ViewModelLedger ledger;
        AccountsViewModel accounts;
        const QString id = showOneAccount(ledger, accounts);
        QVERIFY(!id.isEmpty());
        QCOMPARE(testing::rowMaps(accounts.accounts()).first().toMap().value("balanceEdit").toString(), "10.00");

        // Text that is no number is refused through the return value. "-20" is accepted because a
        // balance may go below zero, and it is stored as Money(-2000).
        QVERIFY(!accounts.editBalance(id, "abc"));
        QVERIFY(accounts.editBalance(id, "-20"));
        QVERIFY(becomes([&] { return testing::rowMaps(accounts.accounts()).first().toMap().value("balanceText").toString(); },
                        QString("$-20.00")));
        QCOMPARE(storedAccount(ledger, "Banco").balance, Money(-2000));

        // Changing the owner must leave the edited balance alone, hence the second look at -20.00
        // in the store.
        accounts.setOwner(id, AccountOwner::Third);
        QVERIFY(becomes([&] { return accounts.thirdCount(); }, 1));
        QCOMPARE(storedAccount(ledger, "Banco").ownerType, OwnerType::third);
        QCOMPARE(storedAccount(ledger, "Banco").balance, Money(-2000));
    }

    // A change from the tile applies to the stored row: a balance moved by
    // another writer since the list last arrived is not written back stale.
    void ownerChangeKeepsABalanceMovedMeanwhile() {
        ViewModelLedger ledger;
        AccountsViewModel accounts;
        const QString id = showOneAccount(ledger, accounts);
        QVERIFY(!id.isEmpty());

        // Only the balance changes, from 10.00 to 4.00. Nothing waits for the list afterwards, so
        // the view model may still hold the old row when setOwner runs; writing that row back
        // would store Money(1000).
        ledger.job([&] {
            AccountRepository& repository = ledger.container->accountRepositoryProvider();
            repository.add(copyWith(*repository.findByIdOrName("Banco"), [](Account& a) { a.balance = Money(400); }));
        });
        accounts.setOwner(id, AccountOwner::Third);
        // Polls the store and not the list, so the balance compared next is read after the owner
        // change has been written.
        QVERIFY(becomes([&] { return storedAccount(ledger, "Banco").ownerType; }, OwnerType::third));
        QCOMPARE(storedAccount(ledger, "Banco").balance, Money(400));
    }

    void addAccountForm() {
        ViewModelLedger ledger;
        AccountsViewModel accounts;
        QVERIFY(testing::bindAndLoad(accounts, ledger));

        // A name of blanks only counts as missing, so the form has to trim before it checks.
        QCOMPARE(testing::nextNotice(accounts, [&] { accounts.addAccount("   ", "10", AccountOwner::Own, "#10b981"); }),
                 QString("El nombre es requerido"));

        // The spy must exist before the call. wait() reacts only to a signal that comes after it
        // starts, so the test also relies on accountAdded being emitted later, from the event
        // loop.
        QSignalSpy added(&accounts, &AccountsViewModel::accountAdded);
        // The add form is more lenient than editBalance: "abc" becomes a zero balance here instead
        // of being refused. The name is looked up below without its surrounding blanks.
        accounts.addAccount("  Ahorros ", "abc", AccountOwner::Third, "#8b5cf6");
        QVERIFY(added.wait(5000));
        const Account stored = storedAccount(ledger, "Ahorros");
        QCOMPARE(stored.balance, Money(0));
        QCOMPARE(stored.ownerType, OwnerType::third);
        QCOMPARE(stored.color, std::string("#8b5cf6"));
    }

    void cardEditors() {
        ViewModelLedger ledger;
        addCard(ledger, "Visa");
        CardsViewModel cards;
        QVERIFY(testing::bindAndLoad(cards, ledger));
        QVERIFY(becomes([&] { return testing::rowMaps(cards.cards()).size(); }, qsizetype(1)));
        const QVariantMap card = testing::rowMaps(cards.cards()).first().toMap();
        const QString id = card.value("cardId").toString();
        QCOMPARE(card.value("limitText").toString(), "$1000.00");
        QCOMPARE(card.value("cutoffText").toString(), "Día 15");
        QCOMPARE(card.value("paymentDayText").toString(), "Día 5");

        // "32" is a whole number but no day of a month, so the refusal arrives as a notice with
        // the domain's own message, and the stored day stays 15. Text that is no whole number,
        // like "3.5" below, is already refused by the return value.
        QCOMPARE(testing::nextNotice(cards, [&] { cards.editDay(id, CardsViewModel::DayField::Cutoff, "32"); }),
                 QString::fromStdString(DomainFailure::invalidBillingDay().message()));
        QCOMPARE(storedCard(ledger, "Visa").cutoffDay, 15);
        QVERIFY(!cards.editDay(id, CardsViewModel::DayField::PaymentDue, "3.5"));
        QVERIFY(!cards.editAmount(id, CardsViewModel::AmountField::Limit, "mil"));

        // Zero is a valid limit when editing, although the add form refuses it. Three edits follow
        // each other without a wait, so each must keep what the others changed.
        QVERIFY(cards.editAmount(id, CardsViewModel::AmountField::Limit, "0"));
        QVERIFY(cards.editAmount(id, CardsViewModel::AmountField::NextPayment, "45.5"));
        QVERIFY(cards.editDay(id, CardsViewModel::DayField::PaymentDue, "28"));
        // The payment day is the last edit sent. Waiting for it covers the two amounts only as
        // long as edits are applied in the order they were made.
        QVERIFY(becomes([&] { return testing::rowMaps(cards.cards()).first().toMap().value("paymentDayText").toString(); },
                        QString("Día 28")));
        const Card stored = storedCard(ledger, "Visa");
        QCOMPARE(stored.limit, Money(0));
        QCOMPARE(stored.nextPayment, Money(4550));
        QCOMPARE(stored.cutoffDay, 15);
    }

    // Each row spoils a single field and leaves the others valid, so a refusal can come only from
    // that field. Days 0 and 32 lie just outside the accepted range of 1 to 31.
    void addCardFormRefusesIncompleteInput_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<QString>("payment");
        QTest::newRow("blank name") << " " << "500" << "10" << "20";
        QTest::newRow("zero limit") << "Visa" << "0" << "10" << "20";
        QTest::newRow("limit not a number") << "Visa" << "abc" << "10" << "20";
        QTest::newRow("cut-off day 0") << "Visa" << "500" << "0" << "20";
        QTest::newRow("payment day 32") << "Visa" << "500" << "10" << "32";
        QTest::newRow("day with decimals") << "Visa" << "500" << "10.5" << "20";
    }
    void addCardFormRefusesIncompleteInput() {
        QFETCH(QString, name);
        QFETCH(QString, limit);
        QFETCH(QString, cutoff);
        QFETCH(QString, payment);
        ViewModelLedger ledger;
        CardsViewModel cards;
        QVERIFY(testing::bindAndLoad(cards, ledger));
        QCOMPARE(testing::nextNotice(cards, [&] { cards.addCard(name, limit, cutoff, payment, "#00d4a8"); }),
                 QString("Nombre, límite y días de corte/pago (1-31) válidos requeridos"));
        // The notice alone would not prove that nothing was written, so the repository is checked
        // too.
        QVERIFY(ledger.job([&] { return ledger.container->cardRepositoryProvider().getAll(); }).empty());
    }

    void addCardFormStoresTheCard() {
        ViewModelLedger ledger;
        CardsViewModel cards;
        QVERIFY(testing::bindAndLoad(cards, ledger));
        QSignalSpy added(&cards, &CardsViewModel::cardAdded);
        // Days 31 and 1 are the two ends of the accepted range, and "1500.50" must keep its cents,
        // giving Money(150050).
        cards.addCard(" Visa ", "1500.50", "31", "1", "#f97316");
        QVERIFY(added.wait(5000));
        const Card stored = storedCard(ledger, "Visa");
        QCOMPARE(stored.limit, Money(150050));
        QCOMPARE(stored.cutoffDay, 31);
        QCOMPARE(stored.paymentDueDay, 1);
    }

    void activeChargesOfACard() {
        ViewModelLedger ledger;
        addCard(ledger, "Visa");
        addCard(ledger, "Master");
        ledger.job([&] {
            auto& add = ledger.container->addRecurringChargeUseCaseProvider();
            add.call({.type = RecurringType::fixed, .description = "Netflix", .category = "entertainment",
                      .monthlyAmount = Money(1299), .card = "Visa"},
                     ledger.newId);
            // The text expected below shows the monthly 50.00 and not the total over six
            // instalments; the symbol in front tells an instalment from a fixed charge.
            return add.call({.type = RecurringType::installment, .description = "Laptop", .category = "tech",
                             .monthlyAmount = Money(5000), .card = "Visa", .totalInstallments = 6},
                            ledger.newId);
        });
        CardsViewModel cards;
        QVERIFY(testing::bindAndLoad(cards, ledger));
        const auto chargesOf = [&](int row) { return testing::rowMaps(cards.cards()).value(row).toMap().value("charges").toStringList(); };
        QVERIFY(becomes([&] { return chargesOf(0).size(); }, qsizetype(2)));
        QCOMPARE(chargesOf(0), QStringList({"🔁 Netflix: $12.99", "📦 Laptop: $50.00"}));
        QVERIFY(chargesOf(1).isEmpty());
    }

    void simulateMonthStartNotices() {
        ViewModelLedger ledger;
        // Banco holds 30.00, less than the 50.00 of Gimnasio, so that charge is skipped while the
        // two on Visa go through.
        addAccount(ledger, "Banco", Money(3000));
        addCard(ledger, "Visa");
        ledger.job([&] {
            auto& add = ledger.container->addRecurringChargeUseCaseProvider();
            add.call({.description = "Netflix", .category = "fun", .monthlyAmount = Money(1299), .card = "Visa"},
                     ledger.newId);
            add.call({.description = "Gimnasio", .category = "gym", .monthlyAmount = Money(5000), .account = "Banco"},
                     ledger.newId);
            return add.call({.description = "Spotify", .category = "fun", .monthlyAmount = Money(999), .card = "Visa"},
                            ledger.newId);
        });
        CardsViewModel cards;
        QVERIFY(testing::bindAndLoad(cards, ledger));

        // The expected reason is built from the domain failure with the account's stored id,
        // because ids are generated and the notice quotes the message as it is.
        const std::string refused = DomainFailure::insufficientBalance(storedAccount(ledger, "Banco").id).message();
        QCOMPARE(testing::nextNotice(cards, [&] { cards.simulateMonthStart(); }),
                 "2 cargo(s) automático(s) aplicados. 1 omitido(s): Gimnasio: " + QString::fromStdString(refused));
        // The busy flag must be down again by the time the notice is out, as the second run starts
        // right away.
        QVERIFY(!cards.simulating());
        QCOMPARE(testing::nextNotice(cards, [&] { cards.simulateMonthStart(); }),
                 QString("El proceso de inicio de mes ya se ejecutó este mes. Los cargos automáticos ya fueron aplicados."));
        // 12.99 and 9.99 make 22.98. A second run that applied the charges again would give 45.96.
        QCOMPARE(storedCard(ledger, "Visa").monthlySpent, Money(2298));
    }

    // Without skips the text ends after the count, with no full stop; with skips the descriptions
    // are joined by commas.
    void monthlyInitNoticeWithoutSkips() {
        QCOMPARE(monthlyInitNotice({.appliedCount = 0}), QString("0 cargo(s) automático(s) aplicados"));
        QCOMPARE(monthlyInitNotice({.appliedCount = 1, .skippedDescriptions = {"A: x", "B: y"}}),
                 QString("1 cargo(s) automático(s) aplicados. 2 omitido(s): A: x, B: y"));
    }
};

}  // namespace lumarest

// The view models need an event loop but no window, so a core application is enough and the test
// runs without a display. The moc output is included below because the Q_OBJECT class is defined
// in this source file.
QTEST_GUILESS_MAIN(lumarest::WalletViewModelsTest)
#include "wallet_view_models_test.moc"
