/*
 * Checks the BindingTable singleton against the parameter model, the derived-label list, the group
 * list and the help files. The singleton ties each editor control to a dispatch id and to its
 * labels, group, page, twin and help topic. The structural tests walk
 * BindingTable::instance().controls() and compare every binding with parameterEntries(), the fixed
 * and table parameter layouts and the adjusted editor ranges. The behaviour tests build a
 * TObject_Quorix, call Reset and set a firmware or raw bytes, then call StoreTrackBar or StoreBit.
 * They read the result back through controlValue, bitState and their reference variants.
 */
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/derivedtexts.h"
#include "editor/editrules.h"
#include "editor/parameterranges.h"
#include "link/framecontent.h"
#include "model/parameterentries.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

class TestBindingTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyWritableParameterIsBoundOnce();
    void everyReferenceResolves();
    void everyOutputHasItsText();
    void namesAreUnique();
    void twinsPointBothWays();
    void everyHelpTopicExistsInBothHelpFiles_data();
    void everyHelpTopicExistsInBothHelpFiles();
    void barRangesAreTheAdjustedTableRanges();
    void lookupByDispatchIdAndControl();
    void storeAndShowRoundTrip_data();
    void storeAndShowRoundTrip();
    void timingBarsFollowTheFirmwarePreamble_data();
    void timingBarsFollowTheFirmwarePreamble();
    void timingBoxesOfReservedExcludeEachOther_data();
    void timingBoxesOfReservedExcludeEachOther();
};

namespace {
// Keeps only the main value controls and leaves out twins and bit boxes, so a parameter edited by
// a bar plus its twin, or by several bit boxes, is counted once.
const QList<const ControlBinding *> fullViewValueControls()
{
    QList<const ControlBinding *> result;
    for (const ControlBinding &b : BindingTable::instance().controls())
        if (!b.isTwin() && b.kind != ControlKind::BitBox)
            result.append(&b);
    return result;
}

// The table id whose value a dispatch id edits.
int tableIdOf(int dispatchId)
{
    // The minimal-timing dispatch id edits table entry 32, the same entry the fixed-timing bar
    // uses (see the round-trip rows); every other dispatch id is its own table id.
    return dispatchId == TObject_QuorixBaseDat::MinTimingRangeId ? 32 : dispatchId;
}
} // namespace

void TestBindingTable::everyWritableParameterIsBoundOnce()
{
    QHash<int, int> bindings; // dispatch id -> count
    for (const ControlBinding *b : fullViewValueControls())
        ++bindings[b->dispatchId];
    const QStringList unbound = BindingTable::deliberatelyUnbound();
    // A non-writable entry needs no control; a writable one listed as deliberately unbound must
    // have none, and every other writable entry must have exactly one.
    for (const ParameterEntry &entry : parameterEntries()) {
        if (!entry.writable)
            continue;
        const QString key = QString::fromLatin1(entry.key);
        if (unbound.contains(key)) {
            QCOMPARE(bindings.value(entry.id), 0);
            continue;
        }
        // The entry key is the failure message, so a missing or doubled binding names its
        // parameter.
        QVERIFY2(bindings.value(entry.id) == 1, qPrintable(key));
    }
    // The two bytes of FixTiming have a bar each; the pole count has one too.
    QCOMPARE(bindings.value(41), 1);
    QCOMPARE(bindings.value(19), 1);
    QCOMPARE(bindings.value(12), 1);
}

// The pages and the setup sheet take a control's figures from the one list of derived texts:
// an output missing there would stay empty on both.
void TestBindingTable::everyOutputHasItsText()
{
    // Filled from the control itself: the selected list entry, the option bits.
    const QStringList fromTheControl{
        QStringLiteral("L_PowerCurveHint"), QStringLiteral("L_Tempwarning"),
        QStringLiteral("Lab_ReservedAdd"),  QStringLiteral("Lab_ReservedAdd1"),
        QStringLiteral("Lab_Reserved1Add"), QStringLiteral("Lab_Reserved1Add1")};
    QStringList derived;
    for (const DerivedLabel &label : derivedLabels())
        derived.append(label.name);
    // The != requires each output to come from exactly one place, the derived-label list or the
    // control itself; an output found in both or in neither fails.
    for (const ControlBinding &b : BindingTable::instance().controls())
        for (const QString &output : b.outputs)
            QVERIFY2(derived.contains(output) != fromTheControl.contains(output),
                     qPrintable(output));
}

void TestBindingTable::everyReferenceResolves()
{
    const TObject_QuorixBaseDat table;
    for (const ControlBinding &b : BindingTable::instance().controls()) {
        const char *name = qPrintable(b.control);
        // tableIdOf maps the minimal-timing id to its table entry before the table lookup.
        const int id = tableIdOf(b.dispatchId);
        // Fixed-source bindings must have a position in the fixed parameter block; all others need
        // an index in the parameter table.
        if (b.source == ValueSource::Fixed) {
            QVERIFY2(TFixedParams::PositionOfId(b.dispatchId) >= 0, name);
        } else {
            QVERIFY2(table.IndexOfId(id) >= 0, name);
        }
        QVERIFY2(!b.page.isEmpty() && !b.group.isEmpty(), name);
        // The group must match by name and page together; a group of the same name on another page
        // does not count.
        const bool groupKnown = std::any_of(
            BindingTable::instance().groups().cbegin(), BindingTable::instance().groups().cend(),
            [&b](const GroupBinding &g) { return g.name == b.group && g.page == b.page; });
        QVERIFY2(groupKnown, name);
        switch (b.kind) {
        case ControlKind::TrackBar:
            QVERIFY2(b.minimum < b.maximum, name);
            QVERIFY2(!b.minLabel.isEmpty() && !b.maxLabel.isEmpty(), name);
            // Trackbars fall through, so they also need the value, reference and caption labels of
            // a list, and the check below forbids them a value list.
            [[fallthrough]];
        case ControlKind::List:
            QVERIFY2(!b.valueLabel.isEmpty() && !b.referenceMarker.isEmpty(), name);
            QVERIFY2(!b.captionLabel.isEmpty(), name);
            QVERIFY2((b.kind == ControlKind::List) == (b.list != ValueListKind::None), name);
            break;
        case ControlKind::BitBox:
            // A bit box masks one byte, so its mask must be nonzero and below 256.
            QVERIFY2(b.bitMask > 0 && b.bitMask < 256, name);
            break;
        case ControlKind::PlainCheck:
            QVERIFY2(!b.referenceMarker.isEmpty(), name);
            break;
        }
        QVERIFY2(!b.caption.german.isEmpty() && !b.caption.english.isEmpty(), name);
    }
}

void TestBindingTable::namesAreUnique()
{
    QSet<QString> seen;
    for (const ControlBinding &b : BindingTable::instance().controls()) {
        // A name may appear only once in the whole table, even when it is used for different kinds
        // of label; empty slots are skipped.
        for (const QString &name : {b.control, b.valueLabel, b.referenceMarker, b.minLabel,
                                    b.maxLabel, b.captionLabel, b.helpButton}) {
            if (name.isEmpty())
                continue;
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
    }
}

void TestBindingTable::twinsPointBothWays()
{
    const BindingTable &table = BindingTable::instance();
    int twins = 0;
    for (const ControlBinding &b : table.controls()) {
        // Only main controls carry a twin name; the twin points back through twinOf.
        if (b.twin.isEmpty())
            continue;
        ++twins;
        const ControlBinding *twin = table.byControl(b.twin);
        QVERIFY2(twin, qPrintable(b.twin));
        QCOMPARE(twin->twinOf, b.control);
        // A twin is named by appending _SM, lives on the ATS_Light page and edits the same
        // parameter and bit as its partner; the table has exactly 23 such pairs.
        QCOMPARE(twin->control, b.control + QStringLiteral("_SM"));
        QCOMPARE(twin->page, QStringLiteral("ATS_Light"));
        QCOMPARE(twin->dispatchId, b.dispatchId);
        QCOMPARE(twin->bitMask, b.bitMask);
    }
    QCOMPARE(twins, 23);
}

void TestBindingTable::everyHelpTopicExistsInBothHelpFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("topic");
    for (const ControlBinding &b : BindingTable::instance().controls())
        if (!b.helpButton.isEmpty())
            QTest::newRow(qPrintable(b.helpButton)) << b.helpButton << b.helpTopic;
}

void TestBindingTable::everyHelpTopicExistsInBothHelpFiles()
{
    QFETCH(QString, topic);
    if (topic.isEmpty())
        return; // the start page
    // ZQ_FIXTURES is a macro given by the build; the help tree sits two levels above it, with one
    // folder per language and one .htm per topic.
    const QDir help(QStringLiteral(ZQ_FIXTURES "/../../help"));
    for (const char *language : {"de", "en"}) {
        const QString page =
            help.filePath(QString::fromLatin1(language) + u'/' + topic + QStringLiteral(".htm"));
        QVERIFY2(QFileInfo::exists(page), qPrintable(page));
    }
}

void TestBindingTable::barRangesAreTheAdjustedTableRanges()
{
    TObject_QuorixBaseDat table;
    // The bar limits are compared with the ranges after AdjustEditorRanges, not the raw table
    // ranges; the pole-count bar is left out of the comparison.
    AdjustEditorRanges(table);
    for (const ControlBinding &b : BindingTable::instance().controls()) {
        if (b.kind != ControlKind::TrackBar || b.dispatchId == ParamId::Polzahl)
            continue;
        ParameterRange range;
        QVERIFY2(EditorRange(table, b.dispatchId, range), qPrintable(b.control));
        QVERIFY2(b.minimum == range.minimum, qPrintable(b.control));
        QVERIFY2(b.maximum == range.maximum, qPrintable(b.control));
    }
    QCOMPARE(Reserved1BarMaximum, 254);
}

void TestBindingTable::lookupByDispatchIdAndControl()
{
    const BindingTable &table = BindingTable::instance();
    // Two bindings share dispatch id 4 (see allByDispatchId), yet byDispatchId must answer with
    // StartAmp.
    QCOMPARE(table.byDispatchId(4)->control, QStringLiteral("AdvTrackBar_StartAmp"));
    QCOMPARE(table.byDispatchId(41)->referenceMarker, QStringLiteral("L_MinTimingZeit_Save"));
    QCOMPARE(table.allByDispatchId(4).size(), 2);
    QVERIFY(!table.byControl(QStringLiteral("AdvTrackBar_Unknown")));
    // An unknown control name or an unused dispatch id yields null.
    QVERIFY(!table.byDispatchId(70));
    const ControlBinding *width = table.byControl(QStringLiteral("AdvTrackBar_NPointWidth"));
    QCOMPARE(width->minLabel, QStringLiteral("L_Min_SensorMode"));
    const ControlBinding *minTiming = table.byControl(QStringLiteral("AdvTrackBar_MinTiming"));
    QCOMPARE(minTiming->maxLabel, QStringLiteral("L_Min_MaxTiming"));
    // The StartAmp bar sets markerHint and the minimal-timing bar does not, so both states are
    // covered.
    QVERIFY(!minTiming->markerHint);
    QVERIFY(table.byControl(QStringLiteral("AdvTrackBar_StartAmp"))->markerHint);
}

void TestBindingTable::storeAndShowRoundTrip_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tableId");
    QTest::addColumn<int>("stored");
    // Each row gives the bar, the position stored, the table id read back (-1 reads the fixed
    // block by dispatch id) and the raw value expected. Capacity is stored in tens (300 → 3000),
    // fixed timing lands in the high byte (25 → 6400) and minimal timing in the low byte.
    QTest::newRow("capacity in tens") << "AdvTrackBar_MaxCapacity" << 300 << 59 << 3000;
    QTest::newRow("fixed timing high byte") << "AdvTrackBar_AktDiodeDiff" << 25 << 32 << 25 * 256;
    QTest::newRow("minimal timing low byte") << "AdvTrackBar_MinTiming" << 77 << 32 << 77;
    QTest::newRow("table value") << "AdvTrackBar_TimeToFull" << 120 << 55 << 120;
    QTest::newRow("fixed field") << "AdvTrackBar_StartAmp" << 90 << -1 << 90;
}

void TestBindingTable::storeAndShowRoundTrip()
{
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(int, tableId);
    QFETCH(int, stored);
    TObject_Quorix q;
    q.Reset();
    // Firmware 10.0 is at or above the 6.1 preamble threshold, so both timing bars work on their
    // own byte of entry 32.
    q.SetAssumedFirmware(100);
    const ControlBinding &b = *BindingTable::instance().byControl(control);
    StoreTrackBar(q, b, position);
    // Reading the control back must give the stored position, so the store and show conversions
    // invert each other for these values.
    QCOMPARE(controlValue(q, b), position);
    if (tableId >= 0)
        QCOMPARE(int(q.ParamTable.GetValue(tableId)), stored);
    else
        QCOMPARE(int(q.Fixed.GetById(b.dispatchId)), stored);
    // The reference value must differ from the new position, so storing changes only the edited
    // data and not what referenceControlValue reads.
    QVERIFY(referenceControlValue(q, b) != position);
}

void TestBindingTable::timingBarsFollowTheFirmwarePreamble_data()
{
    QTest::addColumn<bool>("preamble"); // firmware 6.1 or later seen
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown"); // stored by showing the data, not by an edit
    QTest::addColumn<int>("stored"); // FixTiming after storing 25, from 0x0510

    // FixTiming starts at 0x0510 and 25 is stored. With the preamble the fixed bar replaces the
    // high byte (0x1910) and the minimal bar the low byte (0x0519). Without it the fixed bar
    // writes 25 over the whole value and the minimal bar leaves 0x0510 unchanged.
    QTest::newRow("fixed timing, two bytes")
        << true << "AdvTrackBar_AktDiodeDiff" << false << 25 * 256 + 0x10;
    QTest::newRow("minimal timing, two bytes")
        << true << "AdvTrackBar_MinTiming" << false << 0x0500 + 25;
    QTest::newRow("fixed timing, one value") << false << "AdvTrackBar_AktDiodeDiff" << false << 25;
    QTest::newRow("minimal timing, one value")
        << false << "AdvTrackBar_MinTiming" << false << 0x0510;
    // A store that only shows data must leave FixTiming as it was, even for the fixed bar that an
    // edit would change.
    QTest::newRow("fixed timing shown, one value")
        << false << "AdvTrackBar_AktDiodeDiff" << true << 0x0510;
}

void TestBindingTable::timingBarsFollowTheFirmwarePreamble()
{
    QFETCH(bool, preamble);
    QFETCH(QString, control);
    QFETCH(bool, shown);
    TObject_Quorix q;
    q.Reset();
    // 61 and 60 sit on either side of the preamble threshold.
    q.SetAssumedFirmware(preamble ? 61 : 60);
    q.ParamTable.SetValue(ParamId::FixTiming, 0x0510);
    q.Snapshot();
    StoreTrackBar(q, *BindingTable::instance().byControl(control), 25,
                  shown ? StoreOrigin::Show : StoreOrigin::Edit);
    QTEST(int(q.ParamTable.GetValue(ParamId::FixTiming)), "stored");
    // Below firmware 10.0 an edited extended parameter marks the frame to carry it.
    const bool edited = int(q.ParamTable.GetValue(ParamId::FixTiming)) != 0x0510;
    QCOMPARE(q.ParamTable.GetValue(ParamId::Reserved1) == FrameContent::ExtendedMarker, edited);
}

void TestBindingTable::timingBoxesOfReservedExcludeEachOther_data()
{
    QTest::addColumn<int>("reserved");
    QTest::addColumn<bool>("box3");
    QTest::addColumn<bool>("box6");
    QTest::addColumn<bool>("combined");
    // Bit 3 is 0x08 and bit 6 is 0x40. A single box shows only when its own bit is set without the
    // other. Both bits together show only the combined box, even with every other bit set in 0xFF.
    QTest::newRow("none") << 0x00 << false << false << false;
    QTest::newRow("bit 3") << 0x08 << true << false << false;
    QTest::newRow("bit 6") << 0x40 << false << true << false;
    QTest::newRow("bits 3 and 6") << 0x48 << false << false << true;
    QTest::newRow("bits 3 and 6 with others") << 0xFF << false << false << true;
}

void TestBindingTable::timingBoxesOfReservedExcludeEachOther()
{
    QFETCH(int, reserved);
    QFETCH(bool, box3);
    QFETCH(bool, box6);
    QFETCH(bool, combined);
    const BindingTable &table = BindingTable::instance();
    const ControlBinding &b3 = *table.byControl(QStringLiteral("QuorixCheckBox_Res_3"));
    const ControlBinding &b6 = *table.byControl(QStringLiteral("QuorixCheckBox_Res_6"));
    const ControlBinding &b36 = *table.byControl(QStringLiteral("QuorixCheckBox_Res_3und6"));
    TObject_Quorix q;
    q.Reset();
    q.Fixed.Reserved = quint8(reserved);
    // The reference copy gets the same byte, so referenceBitState can be checked for the combined
    // box.
    q.ReferenceFixed.Reserved = quint8(reserved);
    QCOMPARE(bitState(q, b3), box3);
    QCOMPARE(bitState(q, b6), box6);
    QCOMPARE(bitState(q, b36), combined);
    QCOMPARE(referenceBitState(q, b36), combined);

    // Checking the combined box sets both bits and keeps the others.
    StoreBit(q, b36, true);
    QCOMPARE(q.Fixed.Reserved & 0x48, 0x48);
    QCOMPARE(q.Fixed.Reserved & ~0x48, reserved & ~0x48);
    // Checking one timing box leaves only its own timing bit.
    StoreBit(q, b3, true);
    // Bit 6 is cleared and bit 3 stays set, while every bit outside 0x48 keeps its starting value.
    QCOMPARE(q.Fixed.Reserved & 0x48, 0x08);
    QCOMPARE(q.Fixed.Reserved & ~0x48, reserved & ~0x48);
}

QTEST_GUILESS_MAIN(TestBindingTable)
#include "tst_bindingtable.moc"
