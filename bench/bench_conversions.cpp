/*
 * Times the conversion helpers with QtTest's QBENCHMARK: one slot builds the five value lists, and
 * the other builds every display text from one gearing, one added gearing and one cut-off setting,
 * all made before the loop. Each loop adds the sizes of its results into a counter, and a final
 * QVERIFY requires that counter to be above zero. So the results are used, and a run where every
 * result comes back empty fails.
 */
#include "editor/displaytexts.h"
#include "editor/valuelists.h"

#include <QtTest>

// What one refresh of the main window asks of the conversions: the five value lists and every
// derived text of a full data set.
class BenchConversions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valueLists();
    void displayTexts();
};

void BenchConversions::valueLists()
{
    // Grows over every pass, since QBENCHMARK may run its body many times; only the sign is
    // checked, so the total needs no exact value.
    qsizetype entries = 0;
    QBENCHMARK
    {
        entries += PowerCurveList(100).size() + FrequencyList(100).size() +
                   SwitchModeList().size() + TimingWithSensorsList(100).size() +
                   ControllerModeList(100).size();
    }
    QVERIFY(entries > 0);
}

void BenchConversions::displayTexts()
{
    const TelemetryGearing g{.mainGear = 50,
                             .internGear = 10,
                             .pinion = 10,
                             .tireDiam = 20,
                             .overallGear = 13263,
                             .telemetry = 0,
                             .poles = 2};
    const AddGearing add{20, 80, 2.5, 60.0};
    const CutOffSettings cut{142, 4, 0, 180, 100};
    qsizetype length = 0;
    QBENCHMARK
    {
        length += RpmLimitText(24, 2).english.size() + VelocityAtLimitText(69444, add).size() +
                  SwitchPointText(100, 2, 100).english.size() +
                  TelemetryMaxSpeedText(100, g).english.size() +
                  TelemetryMaxSpeedShortText(100, 2).english.size() +
                  MaxCurrentText(120).english.size() + OverallCalcText(13263, 0).size() +
                  TelemetryGearRatioText(g).size() + DistancePerMotorRevText(g).size() +
                  InternGearText(10).size() + CutOffText(cut).english.size() +
                  UndervoltageStatusText(cut).english.size() + PulseText(16435).size() +
                  PulseText(24435).size() + PulseText(8435).size() + WidthText(50).size() +
                  SoftTimeText(40, 2).size() + SoftTimeText(10, 4).size() +
                  VoltsText(142, 100, 180).size() + VoltsText(168, 100, 180).size() +
                  DisCapacityText(12345).size() + FirmwareText(100).size();
    }
    QVERIFY(length > 0);
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, so these conversions run with no GUI platform.
QTEST_GUILESS_MAIN(BenchConversions)
#include "bench_conversions.moc"
