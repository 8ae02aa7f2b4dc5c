/*
 * Checks what simulated runs on VirtualController change in a controller block: run maxima,
 * discharged capacity, the absolute maxima and the counter under EEProm. The checksum still checks
 * out afterwards. Fixed fields and writable parameters stay as they were. Each row seeds the
 * absolute maxima and the counter, runs the simulation a number of times, and lists the values
 * expected afterwards.
 */
#include "link/controllerblock.h"
#include "link/virtualcontroller.h"
#include "linktests.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"

#include <QTest>

namespace {

// Converts the raw block to unsigned bytes, the form ControllerBlock::check takes.
QList<quint8> bytesOf(const QByteArray &block)
{
    QList<quint8> bytes;
    for (const char c : block)
        bytes << quint8(c);
    return bytes;
}

} // namespace

// The virtual controller between two reads: what a simulated run changes in its block.
class TestVirtualController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void simulatedRunChangesTheDriveData_data();
    void simulatedRunChangesTheDriveData();
};

void TestVirtualController::simulatedRunChangesTheDriveData_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("absoluteBefore"); // both absolute maximum temperatures and current
    QTest::addColumn<int>("counterBefore");
    QTest::addColumn<int>("escTemp");
    QTest::addColumn<int>("motorTemp");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("capacity"); // tenths of mAh
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("absoluteTemp");
    QTest::addColumn<int>("absoluteCurrent");
    QTest::addColumn<int>("counter");

    QTest::newRow("first run") << 1 << 0 << 0 << 48 << 55 << 80 << 24000 << 110 << 48 << 80 << 1;
    QTest::newRow("fourth run warmer, harder and faster")
        << 4 << 0 << 0 << 60 << 70 << 101 << 28500 << 95 << 60 << 101 << 4;
    // The eighth run was the hottest of the day; the absolute maxima keep it.
    QTest::newRow("ninth run begins the day again")
        << 9 << 0 << 17 << 48 << 55 << 80 << 24000 << 110 << 76 << 129 << 26;
    // Each absolute maximum is the larger of the seed and the run's value: a seed of 99 beats 48
    // and 80.
    QTest::newRow("absolute maxima above the run stay")
        << 1 << 99 << 0 << 48 << 55 << 80 << 24000 << 110 << 99 << 99 << 1;
    // The counter afterwards is the seed plus the runs, modulo 65536: 0 + 1 = 1, 17 + 9 = 26, and
    // 65535 + 1 wraps to 0.
    QTest::newRow("counter wraps")
        << 1 << 0 << 65535 << 48 << 55 << 80 << 24000 << 110 << 48 << 80 << 0;
}

void TestVirtualController::simulatedRunChangesTheDriveData()
{
    QFETCH(int, runs);
    QFETCH(int, absoluteBefore);
    QFETCH(int, counterBefore);

    QByteArray start = midRangeControllerBlock();
    for (int id : {ParamId::MaxTempContr, ParamId::MaxTempMotor, ParamId::AbsMaxCurrent})
        ControllerBlock::setValue(start, id, absoluteBefore);
    ControllerBlock::setValue(start, ParamId::EEProm, counterBefore);
    // The checksum is recomputed after the edits, so SetBlock gets a block that checks out.
    ControllerBlock::setChecksum(start);
    VirtualController controller;
    controller.SetBlock(start);
    for (int i = 0; i < runs; ++i)
        controller.SimulateRun();
    const QByteArray block = controller.Block();

    QCOMPARE(controller.RunsSimulated(), runs);
    const auto value = [&block](int id) { return ControllerBlock::value(block, id); };
    QTEST(value(ParamId::MaxESCTemp), "escTemp");
    QTEST(value(ParamId::MaxMotorTemp), "motorTemp");
    QTEST(value(ParamId::MaxCurrent), "current");
    QTEST(value(ParamId::DisCapacity), "capacity");
    QTEST(value(ParamId::MaxRPM), "period");
    QTEST(value(ParamId::MaxTempContr), "absoluteTemp");
    QTEST(value(ParamId::AbsMaxCurrent), "absoluteCurrent");
    QTEST(value(ParamId::EEProm), "counter");
    // Measured a while after the run, below its maxima.
    QVERIFY(value(ParamId::ActESCTemp) < value(ParamId::MaxESCTemp));
    QVERIFY(value(ParamId::ActMotorTemp) < value(ParamId::MaxMotorTemp));
    QVERIFY(value(ParamId::MaxTempMotor) >= value(ParamId::MaxMotorTemp));
    // A reader trusts the block.
    QCOMPARE(ControllerBlock::check(bytesOf(block), ControllerBlock::Length),
             ControllerBlock::Check::Good);

    // The run leaves the setup as it was.
    TObject_Quorix before;
    TObject_Quorix after;
    ControllerBlock::toData(start, before);
    ControllerBlock::toData(block, after);
    // Every fixed field is compared, but only writable table entries; the key of a failing entry
    // appears in the failure message.
    for (int i = 0; i < TFixedParams::FieldCount; ++i)
        QCOMPARE(after.Fixed.GetAt(i), before.Fixed.GetAt(i));
    for (qsizetype i = 0; i < before.ParamTable.Table.size(); ++i) {
        const TBaseDat &entry = before.ParamTable.Table.at(i);
        if (entry.Writable)
            QVERIFY2(after.ParamTable.Table.at(i).Value == entry.Value, qPrintable(entry.Key));
    }
}

QObject *newVirtualControllerTest()
{
    return new TestVirtualController;
}

#include "tst_virtualcontroller.moc"
