#include "tst_logcolumns.h"

#include "files/logcolumnstore.h"
#include "files/memini.h"
#include "model/tobject_quorix.h"

#include <QTest>

namespace {

const QString kSection = QStringLiteral("Quorix");

QList<int> idsOf(const tLogDatArray &list)
{
    QList<int> ids;
    for (const tLogDat &c : list)
        ids << c.Id;
    return ids;
}

QList<int> builtIds()
{
    QList<int> ids;
    for (int i = 0; i < 56; ++i)
        ids << i;
    return ids;
}

QString joined(const QList<int> &ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char('|'));
}

} // namespace

void TestLogColumns::lookupAndVisibility()
{
    TObject_Quorix q;
    QCOMPARE(q.IndexOfLogColumn(0), 0);
    QCOMPARE(q.IndexOfLogColumn(55), 55);
    QCOMPARE(q.IndexOfLogColumn(56), -1);
    QCOMPARE(q.IndexOfLogColumn(-1), -1);
    q.SetLogColumnVisible(20, false);
    QVERIFY(!q.LogColumns[20].Visible);
    QVERIFY(q.LogColumnsDefault[20].Visible);
    const tLogDatArray before = q.LogColumns;
    q.SetLogColumnVisible(99, false);
    QCOMPARE(q.LogColumns, before);
}

void TestLogColumns::sortVisibleFirst()
{
    TObject_Quorix q;
    q.SetLogColumnVisible(1, false);
    q.SetLogColumnVisible(3, false);
    q.SortLogColumnsVisibleFirst();
    QList<int> expected = builtIds();
    expected.removeOne(1);
    expected.removeOne(3);
    expected << 1 << 3;
    QCOMPARE(idsOf(q.LogColumns), expected);
}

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

    TObject_Quorix q;
    for (const int id : hidden)
        q.SetLogColumnVisible(id, false);
    q.MoveLogColumn(from, to);
    QCOMPARE(idsOf(q.LogColumns).mid(0, head.size()), head);
    QCOMPARE(q.LogColumns.size(), 56);
    // Hidden columns stay at the end, all of them.
    for (int i = 0; i < hidden.size(); ++i)
        QVERIFY(!q.LogColumns[56 - hidden.size() + i].Visible);
}

void TestLogColumns::storedForm()
{
    TObject_Quorix q;
    q.SetLogColumnVisible(1, false);
    TMemINI store;
    SaveLogColumns(q.LogColumns, store, kSection);
    QCOMPARE(store.ReadString(kSection, QStringLiteral("ColOrder"), QString()), joined(builtIds()));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("AMPLimit"), QString()),
             QStringLiteral("1"));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("Turbo"), QString()), QStringLiteral("0"));
    QCOMPARE(store.ReadString(kSection, QStringLiteral("Reserved4"), QString()),
             QStringLiteral("1"));
}

void TestLogColumns::saveLoadRoundTrip()
{
    TObject_Quorix q;
    q.SetLogColumnVisible(7, false);
    q.SetLogColumnVisible(30, false);
    q.MoveLogColumn(10, 2);
    q.MoveLogColumn(2, 40);
    TMemINI store;
    SaveLogColumns(q.LogColumns, store, kSection);

    TObject_Quorix loaded;
    LoadLogColumns(loaded.LogColumns, store, kSection);
    QCOMPARE(loaded.LogColumns, q.LogColumns);
    QVERIFY(idsOf(loaded.LogColumns) != builtIds());
}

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
    store.WriteBool(kSection, QStringLiteral("Turbo"), false);

    TObject_Quorix q;
    q.SetLogColumnVisible(3, false);
    q.MoveLogColumn(2, 5);
    LoadLogColumns(q.LogColumns, store, kSection);
    QCOMPARE(q.LogColumns, q.LogColumnsDefault);
}

void TestLogColumns::loadMalformedVisibility()
{
    QList<int> reversed = builtIds();
    std::reverse(reversed.begin(), reversed.end());
    TMemINI store;
    store.WriteString(kSection, QStringLiteral("ColOrder"), joined(reversed));
    store.WriteString(kSection, QStringLiteral("Switch"), QStringLiteral("maybe"));

    TObject_Quorix q;
    QVERIFY_THROWS_EXCEPTION(TMemINIConversionError, LoadLogColumns(q.LogColumns, store, kSection));
    QCOMPARE(q.LogColumns, q.LogColumnsDefault);

    store.WriteBool(kSection, QStringLiteral("Switch"), false);
    LoadLogColumns(q.LogColumns, store, kSection);
    QCOMPARE(idsOf(q.LogColumns), reversed);
    QVERIFY(!q.LogColumns[q.IndexOfLogColumn(11)].Visible);
}
