/*
 * Checks which editor controls the binding table offers at a given firmware, and which ones a
 * write to the controller can still reach. Firmware is passed in tenths, so 72 means 7.2 and 100
 * means 10.0. The helper available() looks a control up by name in the BindingTable singleton and
 * asks IsAvailableAtFirmware. byFirmware sweeps three fixed name lists over the data rows, and
 * onlyWhatAWriteCanCarry asks CanReachController with a model whose FirmwareX10 is set per row.
 */
#include "editor/availability.h"
#include "editor/bindingtable.h"
#include "model/tobject_quorix.h"

#include <QTest>

namespace {
// Aborts the whole run with qFatal instead of failing one check, so a misspelt name in the lists
// below cannot pass as "not available".
bool available(const char *control, int firmware)
{
    const ControlBinding *b = BindingTable::instance().byControl(QString::fromLatin1(control));
    if (!b)
        qFatal("no binding %s", control);
    return IsAvailableAtFirmware(*b, firmware);
}

// Offered from firmware 8.0 on and withheld at 7.2 and 7.9.
const char *const kTimingGroups[] = {"AdvTrackBar_DelayTime", "AdvTrackBar_AktDiodeDiff"};
// Expected at every firmware row, including the _SM twin of Res2_3, although Res2_3 itself waits
// for 10.0.
const char *const kAlwaysOffered[] = {"AdvTrackBar_MinTiming",       "AdvTrackBar_AktDiodeMin",
                                      "AdvTrackBar_AktDiodeMax",     "AdvTrackBar_StartAmp",
                                      "AdvTrackBar_DeadTimeFets_SM", "QuorixCheckBox_Res2_3_SM",
                                      "QuorixCheckBox_Res2_4"};
// Offered only from firmware 10.0; at 9.9 and below every one of them must be withheld.
const char *const kNewFirmware[] = {
    "AdvTrackBar_DeadTimeFets",    "AdvTrackBar_CutOffTempMotor", "QuorixCheckBox_Res2_0",
    "QuorixCheckBox_Res2_1",       "QuorixCheckBox_Res2_2",       "QuorixCheckBox_Res2_3",
    "QuorixCheckBox_Res2_6",       "QuorixCheckBox_Res2_7",       "QuorixCheckBox_Res1_0",
    "QuorixCheckBox_Res1_5",       "QuorixCheckBox_Res1_6",       "QuorixCheckBox_Telemetrie_0",
    "QuorixCheckBox_Telemetrie_1", "QuorixCheckBox_Telemetrie_2", "QuorixCheckBox_Telemetrie_7"};
} // namespace

class TestAvailability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void byFirmware_data();
    void byFirmware();
    void everyNewFirmwareControlIsKnown();
    void onlyWhatAWriteCanCarry_data();
    void onlyWhatAWriteCanCarry();
};

void TestAvailability::byFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("timing");
    QTest::addColumn<bool>("newFirmware");

    // Each row gives the firmware in tenths, then whether each group is offered; 7.9/8.0 and
    // 9.9/10.0 sit on either side of the two thresholds.
    QTest::newRow("7.2") << 72 << false << false;
    QTest::newRow("7.9") << 79 << false << false;
    QTest::newRow("8.0") << 80 << true << false;
    QTest::newRow("9.9") << 99 << true << false;
    QTest::newRow("10.0") << 100 << true << true;
}

void TestAvailability::byFirmware()
{
    QFETCH(int, firmware);
    QFETCH(bool, timing);
    QFETCH(bool, newFirmware);
    for (const char *control : kTimingGroups)
        QVERIFY2(available(control, firmware) == timing, control);
    for (const char *control : kNewFirmware)
        QVERIFY2(available(control, firmware) == newFirmware, control);
    for (const char *control : kAlwaysOffered)
        QVERIFY2(available(control, firmware), control);
}

void TestAvailability::everyNewFirmwareControlIsKnown()
{
    // Below 10.0 exactly the six protection bars and the thirteen bit boxes are withheld.
    int found = 0;
    // Counts every binding, twins included, that firmware 9.9 withholds, so adding or removing a
    // 10.0-only control changes the expected total.
    for (const ControlBinding &b : BindingTable::instance().controls())
        if (!IsAvailableAtFirmware(b, 99))
            ++found;
    QCOMPARE(found, 6 + 13);
}

void TestAvailability::onlyWhatAWriteCanCarry_data()
{
    // A write never carries more data bytes than the last read received; before any read
    // (0 bytes) nothing is known, so everything stays editable.
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("reachable");
    const auto row = [](const char *name, int received, int firmware, const char *control,
                        bool reachable) {
        QTest::newRow(name) << received << firmware << QString::fromLatin1(control) << reachable;
    };
    row("no read yet, pinion", 0, 95, "AdvTrackBar_TelemPinion", true);
    row("17 bytes, fixed field", 17, 0, "AdvTrackBar_AmpLimit", true);
    row("17 bytes, Reserved1", 17, 0, "AdvTrackBar_Reserved1", true);
    // With 17 bytes received, fixed fields and Reserved1 still fit into a write, while Softbrake
    // and the controller mode list do not.
    row("17 bytes, Softbrake", 17, 0, "AdvTrackBar_SoftBrake", false);
    row("17 bytes, controller mode list", 17, 0, "NKR_ComboB_ContrMode", false);
    // At 43 bytes CorrectCurLimit is the last value carried; capacity, the Reserved4 bit with its
    // twin and the correction factor fall outside and only become reachable at 77 bytes.
    row("43 bytes, last byte sent", 43, 95, "AdvTrackBar_CorrectCurLimit", true);
    row("43 bytes, capacity", 43, 95, "AdvTrackBar_MaxCapacity", false);
    row("43 bytes, Reserved4 bit", 43, 95, "QuorixCheckBox_Res4_0", false);
    row("43 bytes, Reserved4 bit twin", 43, 95, "QuorixCheckBox_Res4_0_SM", false);
    row("43 bytes, correction factor", 43, 95, "AdvTrackBar_TelemOverallGear", false);
    row("77 bytes, Reserved4 bit", 77, 95, "QuorixCheckBox_Res4_0", true);
    row("77 bytes, correction factor", 77, 100, "AdvTrackBar_TelemOverallGear", true);
}

void TestAvailability::onlyWhatAWriteCanCarry()
{
    QFETCH(int, received);
    QFETCH(int, firmware);
    QFETCH(QString, control);
    const ControlBinding *b = BindingTable::instance().byControl(control);
    QVERIFY(b);
    // A default-built model gets only FirmwareX10 per row, so the rows differ just in firmware and
    // received byte count.
    TObject_Quorix q;
    q.FirmwareX10 = firmware;
    QTEST(CanReachController(*b, q, received), "reachable");
}

QTEST_GUILESS_MAIN(TestAvailability)
#include "tst_availability.moc"
