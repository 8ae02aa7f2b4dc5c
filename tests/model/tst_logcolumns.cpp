/*
 * Tests the log column list: 56 built-in columns with ids 0 to 55 that can be hidden, moved, and
 * saved to or loaded from an in-memory INI section. Hidden columns are kept at the end of the
 * list. Saving writes the order as ids joined by '|' under ColOrder, and visibility as values
 * under named keys. Loading accepts only an order that names each id exactly once; otherwise the
 * list goes back to its built layout. A malformed visibility value throws and leaves the list as
 * it was.
 */
#include "tst_logcolumns.h"

#include "files/logcolumnstore.h"
#include "files/memini.h"
#include "model/logcolumns.h"

#include <QTest>

namespace {

const QString kSection = QStringLiteral("Quorix");

// Column ids in list order, used to compare orderings.
QList<int> idsOf(const tLogDatArray &list)
{
    QList<int> ids;
    for (const tLogDat &c : list)
        ids << c.Id;
    return ids;
}

// Ids 0 to 55 in built order, one per built column.
QList<int> builtIds()
{
    QList<int> ids;
    for (int i = 0; i < 56; ++i)
        ids << i;
    return ids;
}

// The '|'-joined form SaveLogColumns writes for ColOrder, e.g. 3, 1, 2 gives 3|1|2.
QString joined(const QList<int> &ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char('|'));
}

} // namespace

// Lookup gives the index, or -1 for ids outside 0 to 55. Hiding changes only the copy it is given,
// and an unknown id leaves the list unchanged.
void TestLogColumns::lookupAndVisibility()
{
    tLogDatArray columns = BuiltLogColumns();
    QCOMPARE(IndexOfLogColumn(columns, 0), 0);
    QCOMPARE(IndexOfLogColumn(columns, 55), 55);
    QCOMPARE(IndexOfLogColumn(columns, 56), -1);
    QCOMPARE(IndexOfLogColumn(columns, -1), -1);
    SetLogColumnVisible(columns, 20, false);
    QVERIFY(!columns[20].Visible);
    QVERIFY(BuiltLogColumns()[20].Visible);
    const tLogDatArray before = columns;
    SetLogColumnVisible(columns, 99, false);
    QCOMPARE(columns, before);
}

void TestLogColumns::sortVisibleFirst()
{
    tLogDatArray columns = BuiltLogColumns();
    SetLogColumnVisible(columns, 1, false);
    SetLogColumnVisible(columns, 3, false);
    SortLogColumnsVisibleFirst(columns);
    QList<int> expected = builtIds();
    expected.removeOne(1);
    expected.removeOne(3);
    expected << 1 << 3;
    QCOMPARE(idsOf(columns), expected);
}

// from and to are positions counted over visible columns only, starting at 2; moves from 0 or 1,
// or onto a position past the last visible column, change nothing. With ids 0 and 2 hidden,
// position 2 holds id 1 and position 3 holds id 3, so moving 2 to 3 gives 3, 1, 4, 5.
void TestLogColumns::moveLogColumn_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("head"); // the first ids afterwards

    QTest::newRow("first data column two on") << QList<int>{} << 2 << 4 << QList<int>{1, 2, 0, 3};
    QTest::newRow("back to the front") << QList<int>{} << 4 << 2 << QList<int>{2, 0, 1, 3};
    QTest::newRow("last visible to the front") << QList<int>{} << 57 << 2 << QList<int>{55, 0, 1};
    QTest::newRow("hidden ones are skipped")
        << QList<int>{0, 2} << 2 << 3 << QList<int>{3, 1, 4, 5};
    QTest::newRow("number column") << QList<int>{} << 0 << 4 << QList<int>{0, 1, 2, 3};
    QTest::newRow("button column") << QList<int>{} << 1 << 4 << QList<int>{0, 1, 2, 3};
    QTest::newRow("onto the id column") << QList<int>{5} << 2 << 57 << QList<int>{0, 1, 2, 3};
    QTest::newRow("far out") << QList<int>{} << 2 << 1000 << QList<int>{0, 1, 2, 3};
}

void TestLogColumns::moveLogColumn()
{
    QFETCH(QList<int>, hidden);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, head);

    tLogDatArray columns = BuiltLogColumns();
    for (const int id : hidden)
        SetLogColumnVisible(columns, id, false);
    MoveLogColumn(columns, from, to);
    QCOMPARE(idsOf(columns).mid(0, head.size()), head);
    // Moves reorder columns but never add or drop one.
    QCOMPARE(columns.size(), 56);
    // Hidden columns stay at the end, all of them.
    for (int i = 0; i < hidden.size(); ++i)
        QVERIFY(!columns[56 - hidden.size() + i].Visible);
}

// Hiding column 1 leaves the saved order at 0|1|...|55; of the three keys read, only Turbo is
// written as 0.
void TestLogColumns::storedForm()
{
    tLogDatArray columns = BuiltLogColumns();
    SetLogColumnVisible(columns, 1, false);
    TMemINI store;
    SaveLogColumns(columns, store, kSection);
    QCOMPARE(store.ReadString(kSection, QStringLiteral("ColOrder"), QString()), joined(builtIds()));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("AMPLimit"), QString()),
             QStringLiteral("1"));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("Turbo"), QString()), QStringLiteral("0"));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("Reserved4"), QString()),
             QStringLiteral("1"));
}

// Two hidden columns and two moves survive a save and a load into a fresh built list. The last
// check shows that the moves did change the order.
void TestLogColumns::saveLoadRoundTrip()
{
    tLogDatArray columns = BuiltLogColumns();
    SetLogColumnVisible(columns, 7, false);
    SetLogColumnVisible(columns, 30, false);
    MoveLogColumn(columns, 10, 2);
    MoveLogColumn(columns, 2, 40);
    TMemINI store;
    SaveLogColumns(columns, store, kSection);

    tLogDatArray loaded = BuiltLogColumns();
    LoadLogColumns(loaded, store, kSection);
    QCOMPARE(loaded, columns);
    QVERIFY(idsOf(loaded) != builtIds());
}

// Each row is a ColOrder value that must be rejected. It is absent, one id short (with or without
// trailing empty tokens), holds an id outside 0 to 55, holds a non-number, or repeats an id.
void TestLogColumns::loadIgnoresIncompleteOrder_data()
{
    QTest::addColumn<QString>("order");

    QList<int> without4 = builtIds();
    without4.removeOne(4);
    without4.move(5 - 1, 0); // 5|0|1|2|3|6|...
    QTest::newRow("missing") << QString();
    QTest::newRow("55 tokens") << joined(without4);
    QTest::newRow("55 tokens and a trailing bar") << joined(without4) + QStringLiteral("|");
    QTest::newRow("55 tokens and a blank") << joined(without4) + QStringLiteral("| ");
    QList<int> withUnknown = builtIds();
    withUnknown[10] = 56;
    QTest::newRow("unknown id") << joined(withUnknown);
    QList<int> withText = builtIds();
    QString text = joined(withText);
    text.replace(QStringLiteral("|12|"), QStringLiteral("|x|"));
    QTest::newRow("unreadable token") << text;
    QList<int> repeated = builtIds();
    repeated[55] = 0;
    QTest::newRow("an id twice") << joined(repeated);
    QTest::newRow("all the same") << joined(QList<int>(56, 5));
}

void TestLogColumns::loadIgnoresIncompleteOrder()
{
    QFETCH(QString, order);
    TMemINI store;
    if (!order.isNull())
        store.WriteString(kSection, QStringLiteral("ColOrder"), order);
    // Turbo is written as false, yet the result is the plain built list: with the order rejected,
    // no visibility is applied and the earlier hide and move are undone.
    store.WriteBool(kSection, QStringLiteral("Turbo"), false);

    tLogDatArray columns = BuiltLogColumns();
    SetLogColumnVisible(columns, 3, false);
    MoveLogColumn(columns, 2, 5);
    LoadLogColumns(columns, store, kSection);
    QCOMPARE(columns, BuiltLogColumns());
}

// A full reversed order with an unreadable Switch value makes loading throw TMemINIConversionError
// and leaves the list as it was. Once Switch holds false, the order applies and the column with id
// 11 ends hidden.
void TestLogColumns::loadMalformedVisibility()
{
    QList<int> reversed = builtIds();
    std::reverse(reversed.begin(), reversed.end());
    TMemINI store;
    store.WriteString(kSection, QStringLiteral("ColOrder"), joined(reversed));
    store.WriteString(kSection, QStringLiteral("Switch"), QStringLiteral("maybe"));

    tLogDatArray columns = BuiltLogColumns();
    QVERIFY_THROWS_EXCEPTION(TMemINIConversionError, LoadLogColumns(columns, store, kSection));
    QCOMPARE(columns, BuiltLogColumns());

    store.WriteBool(kSection, QStringLiteral("Switch"), false);
    LoadLogColumns(columns, store, kSection);
    QCOMPARE(idsOf(columns), reversed);
    QVERIFY(!columns[IndexOfLogColumn(columns, 11)].Visible);
}
