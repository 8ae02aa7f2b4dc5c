/*
 * Checks OptionBitModel, which shows one option byte of a parameter as check-box rows and sums the
 * checked rows back into the byte. A model is built from a parameter id, a firmware number and a
 * value. Row texts can depend on the firmware and on other checked bits, and some rows are locked
 * on older firmware. Reserved and Reserved1 carry an extra row 0 whose check follows other bits,
 * which moves each of their bits one row down. click reports whether the row changed.
 */
#include "editor/optionbits.h"
#include "model/parameterid.h"

#include <QTest>

namespace {
// Rows whose box is checked, in ascending order.
QList<int> checkedRows(const OptionBitModel &m)
{
    QList<int> rows;
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.checked(i))
            rows.append(i);
    return rows;
}
} // namespace

class TestOptionBits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decomposition_data();
    void decomposition();
    void everyByteAddsUpAgain_data();
    void everyByteAddsUpAgain();
    void reservedTimingTexts_data();
    void reservedTimingTexts();
    void reservedTimingTextsFollowClicks();
    void reserved1ExtraRowIsOppositeOfAdvanced();
    void reserved1RowsLockedBeforeNewFirmware();
    void reservedExtraRowCannotToggle();
};

void TestOptionBits::decomposition_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("rows");

    // Reserved's extra row moves bit n to row n + 1: 5 = bits 0 and 2 gives rows 1 and 3.
    QTest::newRow("Reserved 5") << int(ParamId::Reserved) << 100 << 5 << QList<int>{1, 3};
    QTest::newRow("Reserved 0") << int(ParamId::Reserved) << 100 << 0 << QList<int>{0};
    QTest::newRow("Reserved 72") << int(ParamId::Reserved) << 100 << 72 << QList<int>{0, 4, 7};
    // In Reserved1 bit 7 (128) is row 8, and row 0 is its opposite, checked when bit 7 is clear as
    // in the 0 row.
    QTest::newRow("Reserved1 128") << int(ParamId::Reserved1) << 100 << 128 << QList<int>{8};
    QTest::newRow("Reserved1 0") << int(ParamId::Reserved1) << 100 << 0 << QList<int>{0};
    QTest::newRow("Reserved1 254")
        << int(ParamId::Reserved1) << 95 << 254 << QList<int>{2, 3, 4, 5, 6, 7, 8};
    // Reserved2, Telemetry and Reserved4 have no extra row: Telemetry 130 = bits 1 and 7 gives
    // rows 1 and 7.
    QTest::newRow("Reserved2 3") << int(ParamId::Reserved2) << 100 << 3 << QList<int>{0, 1};
    QTest::newRow("Telemetry 130") << int(ParamId::Telemetry) << 100 << 130 << QList<int>{1, 7};
    QTest::newRow("Reserved4 255")
        << int(ParamId::Reserved4) << 100 << 255 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TestOptionBits::decomposition()
{
    QFETCH(int, id);
    QFETCH(int, firmware);
    QFETCH(int, value);
    const OptionBitModel m(id, firmware, value);
    QTEST(checkedRows(m), "rows");
    // value() must rebuild the byte, and valueText holds it in both languages.
    QCOMPARE(m.value(), value);
    QCOMPARE(m.valueText().english, QStringLiteral("Value : %1").arg(value));
    QCOMPARE(m.valueText().german, QStringLiteral("Wert : %1").arg(value));
}

void TestOptionBits::everyByteAddsUpAgain_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("Reserved") << int(ParamId::Reserved) << 9;
    QTest::newRow("Reserved2") << int(ParamId::Reserved2) << 8;
    QTest::newRow("Reserved1") << int(ParamId::Reserved1) << 9;
    QTest::newRow("Telemetry") << int(ParamId::Telemetry) << 8;
    QTest::newRow("Reserved4") << int(ParamId::Reserved4) << 8;
}

// For all 256 bytes on firmware 100 the row count is fixed and the rows add up to the same byte,
// so the extra row neither adds nor hides a bit.
void TestOptionBits::everyByteAddsUpAgain()
{
    QFETCH(int, id);
    QFETCH(int, rowCount);
    QVERIFY(HasOptionBitDialog(id));
    for (int value = 0; value < 256; ++value) {
        const OptionBitModel m(id, 100, value);
        QCOMPARE(m.rowCount(), rowCount);
        QCOMPARE(m.value(), value);
    }
}

// Rows 4 and 7 hold bits 3 and 6; their texts change from firmware 9.0 on and when both bits are
// set (72).
void TestOptionBits::reservedTimingTexts_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("row4");
    QTest::addColumn<QString>("row7");

    const QString plus30 = QString::fromUtf8("Timing according to special settings up to +30° "
                                             "(Switching Point RPM + Timing 1)");
    QTest::newRow("old, none") << 72 << 0 << plus30
                               << QString::fromUtf8("Timing according to special settings up "
                                                    "to +45° (Switching Point RPM + Timing 2)");
    QTest::newRow("9.0, none") << 90 << 0 << plus30 << QStringLiteral("Timing 1 up to max Timing");
    QTest::newRow("9.0, both") << 90 << 72
                               << QStringLiteral("Timing 1 to Timing 2 up to max Timing)")
                               << QStringLiteral("Timing 1 to Timing 2 up to max Timing)");
    const QString old60 = QString::fromUtf8("Timing according to special settings up to +60° "
                                            "(Timing 1 - Switching Point RPM, then Timing 2)");
    QTest::newRow("old, both") << 80 << 72 << old60 << old60;
}

void TestOptionBits::reservedTimingTexts()
{
    QFETCH(int, firmware);
    QFETCH(int, value);
    const OptionBitModel m(ParamId::Reserved, firmware, value);
    QTEST(m.row(4).text.english, "row4");
    QTEST(m.row(7).text.english, "row7");
}

// Texts are recomputed on click: checking row 7 beside row 4 (8 + 64 = 72) gives the shared text,
// and unchecking row 4 restores the separate one and leaves 64.
void TestOptionBits::reservedTimingTextsFollowClicks()
{
    OptionBitModel m(ParamId::Reserved, 100, 8);
    const QString separate = m.row(4).text.german;
    QVERIFY(m.click(7, true));
    QCOMPARE(m.value(), 72);
    QCOMPARE(m.row(4).text.german, QStringLiteral("Timing 1 bis Timing 2 bis max. Timing)"));
    QVERIFY(m.click(4, false));
    QCOMPARE(m.row(4).text.german, separate);
    QCOMPARE(m.value(), 64);
}

// From 132 = 128 + 4, checking row 0 clears bit 7 and row 8, leaving 4; checking row 8 sets it
// again and clears row 0.
void TestOptionBits::reserved1ExtraRowIsOppositeOfAdvanced()
{
    OptionBitModel m(ParamId::Reserved1, 100, 128 + 4);
    QVERIFY(m.click(0, true));
    QVERIFY(!m.checked(8));
    QCOMPARE(m.value(), 4);
    QVERIFY(m.click(8, true));
    QVERIFY(!m.checked(0));
    QCOMPARE(m.value(), 132);
}

// On firmware 95 rows 1, 5, 6 and 7 show '---' and refuse clicks yet keep their bits, so 1 + 32
// stays 33; unlocked row 3 still adds 4.
void TestOptionBits::reserved1RowsLockedBeforeNewFirmware()
{
    OptionBitModel m(ParamId::Reserved1, 95, 1 + 32);
    for (int row : {1, 5, 6, 7}) {
        QCOMPARE(m.row(row).text.german, QStringLiteral("---"));
        QCOMPARE(m.row(row).text.english, QStringLiteral("---"));
        QVERIFY(!m.click(row, !m.checked(row)));
    }
    QVERIFY(m.checked(1));
    QVERIFY(m.checked(6));
    QCOMPARE(m.value(), 33);
    QVERIFY(m.click(3, true));
    QCOMPARE(m.value(), 37);

    const OptionBitModel newer(ParamId::Reserved1, 100, 0);
    QCOMPARE(newer.row(1).text.english, QStringLiteral("Telemetrie funtion active"));
    QVERIFY(newer.row(1).toggles);
}

// Row 0 of Reserved cannot be clicked off; it follows the bits, and checking row 3 (value 4)
// unchecks it.
void TestOptionBits::reservedExtraRowCannotToggle()
{
    OptionBitModel m(ParamId::Reserved, 100, 0);
    QVERIFY(!m.click(0, false));
    QVERIFY(m.checked(0));
    QVERIFY(m.click(3, true));
    QVERIFY(!m.checked(0));
    QCOMPARE(m.value(), 4);
}

QTEST_GUILESS_MAIN(TestOptionBits)
#include "tst_optionbits.moc"
