/*
 * Checks how a list model turns each complete set of rows it is given into Qt model signals. The
 * cases pass whole lists to show(); short "id:amount" strings are expanded into rows, and the
 * signals of one call are written down as text to compare with the expected list. One row type
 * carries a key, so the same row can be recognised in the next delivery; the other has only a text
 * and serves the count and append case. The delivery cases also run under Qt's model tester, so a
 * signal that disagrees with the model's contents fails them too.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <tuple>
#include <vector>

#include "presentation/shared/row_list_model.h"

namespace lumarest {
namespace {

// key() is the row's identity and operator== compares all three fields, so a row can be the same
// one and still differ: "b:2" and "b:7" share the key "b" but are not equal.
struct ItemRow {
    QString rowId;
    QString text;
    int amount = 0;

    static constexpr auto roles() {
        return std::tuple{role("rowId", &ItemRow::rowId), role("text", &ItemRow::text),
                          role("amount", &ItemRow::amount)};
    }
    const QString& key() const { return rowId; }
    bool operator==(const ItemRow&) const = default;
};

// Has no key(), so the model must also work with rows it cannot identify.
struct TextRow {
    QString text;

    static constexpr auto roles() { return std::tuple{role("text", &TextRow::text)}; }
    bool operator==(const TextRow&) const = default;
};

// Rows "a:1" ... by id and amount; the text says which delivery made them.
std::vector<ItemRow> keyed(const QStringList& rows, const QString& text = "t") {
    std::vector<ItemRow> out;
    // "a:5" becomes rowId "a" and amount 5; without a colon the amount would be 0. Rows of two
    // calls with the same text differ only in id and amount, which is what the delivery cases
    // vary.
    for (const QString& row : rows) out.push_back({row.section(':', 0, 0), text, row.section(':', 1, 1).toInt()});
    return out;
}

// What one show() announced: "-first..last", "+first..last" and "~row", in order.
QStringList announcements(RowListModel<ItemRow>& model, const std::vector<ItemRow>& rows) {
    QStringList said;
    auto range = [&](const char* sign, int first, int last) {
        // The sign fills %1 first, then the two row numbers, so an insert of rows 0 and 1 reads
        // "+0..1".
        said << QStringLiteral("%1%2..%3").arg(sign).arg(first).arg(last);
    };
    // The connections live only around the one show() below: the lambdas refer to locals of this
    // function and must be cut before it returns.
    auto removed = QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                                    [&](const QModelIndex&, int first, int last) { range("-", first, last); });
    auto inserted = QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                                     [&](const QModelIndex&, int first, int last) { range("+", first, last); });
    // Only the first row of the changed range is written, so a change over several rows would
    // still give a single "~row".
    auto changed = QObject::connect(&model, &QAbstractItemModel::dataChanged,
                                    [&](const QModelIndex& from, const QModelIndex&) { said << QStringLiteral("~%1").arg(from.row()); });
    model.show(rows);
    QObject::disconnect(removed);
    QObject::disconnect(inserted);
    QObject::disconnect(changed);
    return said;
}

}  // namespace

class RowListModelTest : public QObject {
    Q_OBJECT

private slots:
    void rolesAreTheRowFieldsByName() {
        RowListModel<ItemRow> model;
        model.show(keyed({"a:5"}, "uno"));
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.values().size(), 3);
        QCOMPARE(model.get(0), (QVariantMap{{"rowId", "a"}, {"text", "uno"}, {"amount", 5}}));
        // The role number is looked up from its name, so the case does not depend on how the model
        // numbers its roles.
        QCOMPARE(model.data(model.index(0), names.key("amount")).toInt(), 5);
        // One past the last row gives an empty map, and a role that no field is bound to gives an
        // invalid value.
        QVERIFY(model.get(1).isEmpty());
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    }

    // A new delivery announces only what differs, so the delegates of the
    // rows that stay are kept (and a list keeps its scroll position).
    void aDeliveryAnnouncesOnlyTheDifference_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("announced");
        QTest::addRow("first delivery") << QStringList{} << QStringList{"a:1", "b:2"} << QStringList{"+0..1"};
        QTest::addRow("same rows") << QStringList{"a:1", "b:2"} << QStringList{"a:1", "b:2"} << QStringList{};
        // The rows "a" and "b" move down to 1 and 2 without being announced themselves.
        QTest::addRow("one row on top") << QStringList{"a:1", "b:2"} << QStringList{"n:9", "a:1", "b:2"}
                                        << QStringList{"+0..0"};
        QTest::addRow("one row in the middle") << QStringList{"a:1", "b:2", "c:3"} << QStringList{"a:1", "c:3"}
                                               << QStringList{"-1..1"};
        // "b" keeps its id while its amount goes from 2 to 7, so it is a change of row 1 and not a
        // removal with an insert.
        QTest::addRow("a row's content changes") << QStringList{"a:1", "b:2", "c:3"}
                                                 << QStringList{"a:1", "b:7", "c:3"} << QStringList{"~1"};
        QTest::addRow("an edge row's content changes") << QStringList{"a:1", "b:2"} << QStringList{"a:4", "b:2"}
                                                       << QStringList{"~0"};
        QTest::addRow("everything goes") << QStringList{"a:1", "b:2"} << QStringList{} << QStringList{"-0..1"};
    }

    void aDeliveryAnnouncesOnlyTheDifference() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, announced);
        RowListModel<ItemRow> model;
        // Attached before the first show(), so it watches the filling of the model as well as the
        // delivery under test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.show(keyed(before));
        QCOMPARE(announcements(model, keyed(after)), announced);
        // The right signals are not enough: the model must also end up holding exactly the
        // delivered rows, in order.
        QCOMPARE(model.rows(), keyed(after));
    }

    void countFollowsTheRows() {
        RowListModel<TextRow> model;
        QSignalSpy counted(&model, &RowModel::countChanged);
        model.show({{"x"}, {"y"}});
        model.append({"z"});
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.get(2).value("text").toString(), "z");
        model.show({{"x"}, {"z"}});
        QCOMPARE(model.count(), 2);
        // The count goes 2, 3, 2, with one signal for each of the three calls.
        QCOMPARE(counted.count(), 3);
    }
};

}  // namespace lumarest

QTEST_GUILESS_MAIN(lumarest::RowListModelTest)
#include "row_list_model_test.moc"
