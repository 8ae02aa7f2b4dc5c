/*
 * Checks the editor's parameter ranges. EditorRange gives one id's range from a base table,
 * AdjustEditorRanges narrows the stored bounds, and ClampToEditorRanges pulls an object's values
 * into range and lists each change. The clamp test also checks which values are left unjudged, and
 * that a second pass finds nothing to change.
 */
#include "editor/parameterranges.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QTest>

class TestParameterRanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rangesOfTheControls_data();
    void rangesOfTheControls();
    void clampsLikeTheWindow();
};

// Rows marked adjusted differ from the table's own bounds, such as MaxTiming ending at 60.
void TestParameterRanges::rangesOfTheControls_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("BrakeMax, as the table") << int(ParamId::BrakeMax) << 0 << 100;
    QTest::newRow("MaxTiming adjusted") << int(ParamId::MaxTiming) << 0 << 60;
    QTest::newRow("FixTiming adjusted") << int(ParamId::FixTiming) << 0 << 30;
    QTest::newRow("CutOffTempContr from 0") << int(ParamId::CutOffTempContr) << 0 << 250;
    QTest::newRow("Reserved1 ends at 254") << int(ParamId::Reserved1) << 0 << 254;
    QTest::newRow("minimal timing time") << int(ParamId::MinTimingRange) << 0 << 250;
}

void TestParameterRanges::rangesOfTheControls()
{
    QFETCH(int, id);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    TObject_QuorixBaseDat table;
    ParameterRange range;
    QVERIFY(EditorRange(table, id, range));
    QCOMPARE(range.minimum, minimum);
    QCOMPARE(range.maximum, maximum);
    QVERIFY(!EditorRange(table, 12, range)); // OnAfterUSB is a check box

    // The adjusted maximum is written to both Table and Reference, so both show 60.
    AdjustEditorRanges(table);
    const TBaseDat &entry = table.Table.at(table.IndexOfId(ParamId::MaxTiming));
    QCOMPARE(entry.Max, 60);
    QCOMPARE(table.Reference.at(table.IndexOfId(ParamId::MaxTiming)).Max, 60);
}

void TestParameterRanges::clampsLikeTheWindow()
{
    TObject_Quorix data;
    // After Reset every judged value is in range, so only the fields changed below can be
    // reported.
    data.Reset();
    TObject_Quorix before;
    before.CopyFrom(data);
    data.Fixed.AmpLimit = 255;
    data.Fixed.Softgas = 0;
    data.Fixed.Reserved = 0xFF; // option bits: never judged as a number
    // Chosen from lists whose codes lie beyond the table's range: "Mode 6", power curve 20.
    data.ParamTable.SetValue(ParamId::ControllerMode, 16);
    data.Fixed.PowerCurve = 20;
    data.ParamTable.SetValue(ParamId::FullThrottle, 65535);
    data.ParamTable.SetValue(ParamId::MaxTiming, 70);
    data.ParamTable.SetValue(ParamId::MaxRPM, 255); // measured: never sent

    // Only four values are reported, in this order, each with name, old and new value; option
    // bits, list codes beyond the table's range and the measured MaxRPM stay as set.
    const QList<RangeAdjustment> changes = ClampToEditorRanges(data, &before);
    const QList<RangeAdjustment> expected{{QStringLiteral("AMP Limit"), 255, 250},
                                          {QStringLiteral("Softgas"), 0, 1},
                                          {QStringLiteral("FullThrottle"), 65535, 33000},
                                          {QStringLiteral("MaxTiming"), 70, 60}};
    QCOMPARE(changes, expected);
    QCOMPARE(data.Fixed.AmpLimit, quint8(250));
    QCOMPARE(data.Fixed.Reserved, quint8(0xFF));
    QCOMPARE(data.ParamTable.GetValue(ParamId::ControllerMode), quint16(16));
    QCOMPARE(data.Fixed.PowerCurve, quint8(20));
    QCOMPARE(data.ParamTable.GetValue(ParamId::FullThrottle), quint16(33000));
    QCOMPARE(data.ParamTable.GetValue(ParamId::MaxRPM), quint16(255));
    // Judged again, nothing is left to change.
    QVERIFY(ClampToEditorRanges(data, &before).isEmpty());
}

QTEST_GUILESS_MAIN(TestParameterRanges)
#include "tst_parameterranges.moc"
