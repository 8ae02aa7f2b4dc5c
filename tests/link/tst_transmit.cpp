/*
 * Drives the write side of the link: TransmitProtocol builds a frame from the data object and
 * sends it byte by byte through the rig's serial port to a virtual controller, which records the
 * frame, the gaps between bytes and a checksum verdict. A frame is the start byte 251, the data
 * bytes that the read length and firmware allow, and a checksum only where the firmware expects
 * one. Slots check that round trip and its pacing, frame lengths, the marker for guarded changes,
 * packing of fixed fields, and failure when the port is closed or vanishes. The last slot checks
 * ControllerBlock's conversions directly.
 */
#include "base/language.h"
#include "link/controllerblock.h"
#include "link/framecontent.h"
#include "linkrig.h"
#include "linktests.h"
#include "scriptedprompt.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

// Parameter ids as ParamTable's GetValue and SetValue take them.
constexpr int FullThrottleId = 21;
constexpr int Reserved1Id = 37;
constexpr int MaxRPMId = 38;
constexpr int TelemetryId = 62;
constexpr int PinionId = 64;
constexpr int Reserved4Id = 69;

// Adds bytes with 8-bit wraparound, as the frame checksum does; 200 + 100 gives 44.
quint8 sumOf(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (const char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

// Writes with the port opened and closed around it, as the send button does, and waits
// for the controller to take the frame.
bool writeAndWait(LinkRig &rig, bool &written)
{
    // The spy exists before the write, so a frame the controller ends during WriteBlock is already
    // counted.
    QSignalSpy frame(&rig.controller, &VirtualController::FrameReceived);
    rig.serial->SetActive(true);
    // If the port cannot be opened, written is left as the caller set it and false is returned.
    if (!rig.serial->Active())
        return false;
    written = rig.transmitter->WriteBlock();
    // Closing right after the write mirrors the send button; the controller ends the frame on
    // silence afterwards.
    rig.serial->SetActive(false);
    // The frame may already be counted; otherwise it gets up to 3 s to end.
    return frame.count() > 0 || frame.wait(3000);
}

} // namespace

class TestTransmit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every slot, undoing the switch to "D" made by
    // portVanishingDuringWriteFailsCleanly.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void writeIsReadBackWithChecksumAndPacing();
    void pacedWriteKeepsTheEventLoopRunning_data();
    void pacedWriteKeepsTheEventLoopRunning();
    void frameRules_data();
    void frameRules();
    void guardedChangesSetTheMarker_data();
    void guardedChangesSetTheMarker();
    void fixedFieldsArePacked();
    void frameWithoutExpectedChecksumIsRejected();
    void portVanishingDuringWriteFailsCleanly();
    void closedPortWritesNothing();
    void controllerVanishingWhileReceivingAFrame();
    void blockBuiltFromDataReadsBackTheSame();
};

// Reads a block, edits it, writes it back with real pacing and reads again. The second read must
// return the edits and keep measured values the frame does not carry.
void TestTransmit::writeIsReadBackWithChecksumAndPacing()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    const QByteArray original = sampleBlock(100);
    rig.controller.SetBlock(original);
    QVERIFY(rig.read({}));
    QCOMPARE(prompt.count(), 0);

    rig.data.Fixed.BrakeMax = 77;
    rig.data.ParamTable.SetValue(FullThrottleId, 20000);
    rig.data.ParamTable.SetValue(TelemetryId, 3);
    rig.data.ParamTable.SetValue(Reserved4Id, 9);
    // Interval 1 means 10 ms between bytes, as the rows of pacedWriteKeepsTheEventLoopRunning name
    // it.
    rig.link.SendInterval = 1;
    // The injected pause really sleeps, so the gaps the controller measures come from true waits.
    rig.transmitter->SetPause([](int ms) { QThread::msleep(ulong(ms)); });
    // Really paced bytes on a busy machine must not be taken for two frames.
    rig.controller.SetFrameSilence(300);
    bool written = false;
    QVERIFY(writeAndWait(rig, written));
    QVERIFY(written);
    QCOMPARE(prompt.count(), 0);

    const QByteArray frame = rig.controller.LastFrame();
    QCOMPARE(frame.size(), 57);
    QCOMPARE(quint8(frame.at(0)), quint8(251));
    QCOMPARE(rig.controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);
    QCOMPARE(quint8(frame.back()), sumOf(frame.chopped(1)));
    QVERIFY(rig.view.log.contains(QStringLiteral("Parity Byte : ") +
                                  QString::number(quint8(frame.back()))));
    // Every byte but the checksum is followed by the send interval's pause (10 ms); the
    // median and the total allow for the scheduling jitter of a busy machine.
    QList<double> gaps = rig.controller.LastGaps();
    // 57 bytes give 56 gaps. The last gap, before the checksum, is dropped because the checksum is
    // not followed by a pause.
    QCOMPARE(gaps.size(), 56);
    gaps.removeLast();
    const double total = std::accumulate(gaps.begin(), gaps.end(), 0.0);
    std::sort(gaps.begin(), gaps.end());
    // Of the 55 remaining gaps the median is index 27; 550 ms is nominal, and at least 500 ms
    // total is required.
    QVERIFY2(gaps.at(gaps.size() / 2) >= 8.0, qPrintable(QString::number(gaps.at(27))));
    QVERIFY2(total >= 500.0, qPrintable(QString::number(total)));

    // A successful write makes the controller the data source and the written values the new
    // reference, fixed fields included.
    QCOMPARE(rig.data.Source, quint8(SourceController));
    QCOMPARE(rig.data.ParamTable.Reference, rig.data.ParamTable.Table);
    QCOMPARE(rig.data.ReferenceFixed.BrakeMax, quint8(77));
    QVERIFY(!rig.link.Writing);

    // The next read returns what was written, and the measured values as they were.
    QVERIFY(rig.read({}));
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(rig.data.Fixed.BrakeMax, quint8(77));
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(20000));
    QCOMPARE(rig.data.ParamTable.GetValue(TelemetryId), quint16(3));
    QCOMPARE(rig.data.ParamTable.GetValue(Reserved4Id), quint16(9));
    // MaxRPM sits at block byte 39, beyond the carried bytes 0 to 38, so it must come back as the
    // original block had it.
    QCOMPARE(rig.data.ParamTable.GetValue(MaxRPMId), quint16(quint8(original.at(39))));
}

void TestTransmit::pacedWriteKeepsTheEventLoopRunning_data()
{
    QTest::addColumn<int>("sendInterval");
    // The row names give the interval in ms; the value is the SendInterval unit of 10 ms.
    QTest::newRow("10 ms") << 1;
    QTest::newRow("30 ms") << 3;
}

void TestTransmit::pacedWriteKeepsTheEventLoopRunning()
{
    QFETCH(int, sendInterval);
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.read({}));
    rig.link.SendInterval = quint8(sendInterval);
    // The injected pause is cleared so the transmitter uses its own pacing, which must let the 2
    // ms ticker below keep firing.
    rig.transmitter->SetPause(nullptr);
    // Really paced bytes on a busy machine: the frame must not end between two of them.
    rig.controller.SetFrameSilence(300);

    // Every byte goes out right after the LED toggles; the gaps between them are measured
    // on the sending side, where the port's buffering cannot blur them.
    class TimingView final : public LinkView
    {
    public:
        // Records the nanoseconds since the previous pulse; the first call only starts the clock.
        void pulseTransfer() override
        {
            if (clock.isValid())
                gapsNs.append(clock.nsecsElapsed());
            clock.start();
        }
        QElapsedTimer clock;
        QList<qint64> gapsNs;
    } view;
    // A separate transmitter shares the rig's data, link state and port but reports to the timing
    // view.
    TransmitProtocol transmitter(rig.data, rig.link, *rig.serial, view);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(2);
    QSignalSpy finished(&transmitter, &TransmitProtocol::WriteFinished);
    QSignalSpy frame(&rig.controller, &VirtualController::FrameReceived);
    rig.serial->SetActive(true);
    // Start returns at once with IsRunning and Writing set; success arrives later as
    // WriteFinished's bool argument.
    transmitter.Start();
    QVERIFY(transmitter.IsRunning());
    QVERIFY(rig.link.Writing);
    QVERIFY(finished.wait(10000));
    rig.serial->SetActive(false);
    QVERIFY(finished.first().first().toBool());
    QVERIFY(!rig.link.Writing);
    QVERIFY(frame.count() > 0 || frame.wait(3000));
    QCOMPARE(rig.controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);

    // The event loop ran between the bytes, and no gap was shorter than the interval.
    QVERIFY2(ticks >= view.gapsNs.size(), qPrintable(QString::number(ticks)));
    QCOMPARE(view.gapsNs.size(), 55);
    const qint64 shortest = *std::min_element(view.gapsNs.begin(), view.gapsNs.end());
    // The interval in ns: 3 gives 30,000,000, and no gap may be shorter.
    QVERIFY2(shortest >= qint64(sendInterval) * 10'000'000, qPrintable(QString::number(shortest)));
    QCOMPARE(prompt.count(), 0);
}

void TestTransmit::frameRules_data()
{
    // readLength and firmware describe what the last read delivered; dataBytes and checksum give
    // the frame the write must then produce.
    QTest::addColumn<int>("readLength");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("reserved1");
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<bool>("checksum");
    // Bytes 0 to 16 and Reserved1 always go: one more than a 17-byte read gave.
    QTest::newRow("17-byte read, no firmware") << 17 << 0 << 0 << 18 << false;
    // At 43 bytes and beyond, 31 data bytes go unless Reserved1 is 254, which lengthens the frame
    // to 43 or 55. Only the 10.0 row gets 55 data bytes and a checksum without it.
    QTest::newRow("43-byte read, 7.2") << 43 << 72 << 0 << 31 << false;
    QTest::newRow("43-byte read, 7.2, Reserved1 254") << 43 << 72 << 254 << 43 << false;
    QTest::newRow("77-byte read, 9.0") << 77 << 90 << 0 << 31 << false;
    QTest::newRow("77-byte read, 9.0, Reserved1 254") << 77 << 90 << 254 << 55 << false;
    QTest::newRow("77-byte read, 10.0") << 77 << 100 << 0 << 55 << true;
}

void TestTransmit::frameRules()
{
    QFETCH(int, readLength);
    QFETCH(int, firmware);
    QFETCH(int, reserved1);
    QFETCH(int, dataBytes);
    QFETCH(bool, checksum);
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(firmware));
    // Read count and firmware are set directly, standing for a read of that length.
    rig.link.Read.RxCount = readLength;
    rig.data.FirmwareX10 = firmware;
    rig.data.ParamTable.SetValue(Reserved1Id, quint16(reserved1));
    // The snapshot comes before the pinion edit, so the pinion counts as changed.
    rig.data.Snapshot();
    const quint16 pinion = quint16(rig.data.ParamTable.GetValue(PinionId) + 1);
    rig.data.ParamTable.SetValue(PinionId, pinion);
    bool written = false;
    QVERIFY(writeAndWait(rig, written));
    QVERIFY(written);
    // For the 10.0 row: 1 start byte + 55 data bytes + 1 checksum = 57.
    QCOMPARE(rig.controller.LastFrame().size(), 1 + dataBytes + (checksum ? 1 : 0));
    // Only what the frame carried becomes the reference: an edit left out stays changed.
    const bool pinionCarried = dataBytes == 55;
    QCOMPARE(rig.data.ParamTable.GetReferenceValue(PinionId) == pinion, pinionCarried);
    // SentCount counts data bytes only, neither the start byte nor the checksum.
    QCOMPARE(rig.transmitter->SentCount(), dataBytes);
    QCOMPARE(rig.controller.LastVerdict(), checksum
                                               ? VirtualController::ChecksumVerdict::Good
                                               : VirtualController::ChecksumVerdict::NotExpected);
    // The parity line is logged only when a checksum was sent.
    QCOMPARE(rig.view.log.count(QStringLiteral("Parity Byte : ") +
                                QString::number(quint8(rig.controller.LastFrame().back()))),
             checksum ? 1 : 0);
}

void TestTransmit::guardedChangesSetTheMarker_data()
{
    // A change the controller would not take without the marker sets it before a write; one
    // the frame cannot carry anyway (beyond the block read) or needs no marker for does not.
    QTest::addColumn<int>("firmware");
    // received is the block length the controller delivered; parameter is the entry raised by one
    // in data.
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<bool>("marked");
    QTest::newRow("9.5, pinion") << 95 << 77 << PinionId << true;
    QTest::newRow("9.5, Reserved4") << 95 << 77 << Reserved4Id << true;
    QTest::newRow("9.5, pinion beyond 43 bytes") << 95 << 43 << PinionId << false;
    QTest::newRow("9.5, full throttle, never guarded") << 95 << 77 << FullThrottleId << false;
    QTest::newRow("10.0, pinion") << 100 << 77 << PinionId << false;
}

void TestTransmit::guardedChangesSetTheMarker()
{
    QFETCH(int, firmware);
    QFETCH(int, received);
    QFETCH(int, parameter);
    // controller holds the block as read; data starts as a copy of it and then differs in one
    // entry.
    TObject_Quorix controller;
    ControllerBlock::toData(sampleBlock(firmware), controller);
    TObject_Quorix data;
    data.CopyFrom(controller);
    data.ParamTable.SetValue(parameter, quint16(data.ParamTable.GetValue(parameter) + 1));
    const quint16 reserved1 = data.ParamTable.GetValue(Reserved1Id);
    // markGuardedChanges reports whether it marked, and Reserved1 must equal ExtendedMarker
    // exactly then.
    QTEST(FrameContent::markGuardedChanges(data, controller, received), "marked");
    QTEST(data.ParamTable.GetValue(Reserved1Id) == FrameContent::ExtendedMarker, "marked");
    // Makes sure the sample's own Reserved1 is not the marker, or the check above could pass
    // without any marking.
    QVERIFY(reserved1 != FrameContent::ExtendedMarker);
}

// A 17-byte write at firmware 7.2 must pack the fixed fields into frame bytes 11, 12 and 15, and
// log Switch as the packed 133.
void TestTransmit::fixedFieldsArePacked()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(72));
    rig.link.Read.RxCount = 17;
    rig.data.FirmwareX10 = 72;
    rig.data.Fixed.Switch = 5;
    rig.data.Fixed.OnAfterUSB = true;
    rig.data.Fixed.ABS = true;
    rig.data.Fixed.Timing = 3;
    rig.data.Fixed.TimingWith = 3;
    bool written = false;
    QVERIFY(writeAndWait(rig, written));
    const QByteArray frame = rig.controller.LastFrame();
    // Frame positions are block positions plus one, because frame byte 0 is the start byte.
    QCOMPARE(quint8(frame.at(1 + 11)), quint8(133));
    QCOMPARE(quint8(frame.at(1 + 12)), quint8(1));
    QCOMPARE(quint8(frame.at(1 + 15)), quint8(0x1B));
    QVERIFY(rig.view.log.contains(QStringLiteral("12) Switch               :   133")));
    QVERIFY(rig.view.log.contains(QRegularExpression(QStringLiteral(
        "^ 0\\) First Byte gesendet : \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))));
}

// The program believes in 9.0 and sends no checksum to a controller holding a 10.0 block. The
// controller rejects the frame, so BrakeMax 99 never reaches its block.
void TestTransmit::frameWithoutExpectedChecksumIsRejected()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    const QByteArray block = sampleBlock(100);
    rig.controller.SetBlock(block);
    rig.link.Read.RxCount = 77;
    rig.data.FirmwareX10 = 90; // the program believes in an older firmware: no checksum
    rig.data.Fixed.BrakeMax = 99;
    bool written = false;
    QVERIFY(writeAndWait(rig, written));
    QCOMPARE(rig.controller.LastVerdict(), VirtualController::ChecksumVerdict::Bad);
    QCOMPARE(rig.controller.Block(), block);
}

void TestTransmit::portVanishingDuringWriteFailsCleanly()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.read({}));
    const auto referenceBefore = rig.data.ParamTable.Reference;
    const TFixedParams fixedBefore = rig.data.ReferenceFixed;
    rig.data.ParamTable.SetValue(FullThrottleId, 20000);
    rig.data.Fixed.BrakeMax = 1;
    rig.data.Source = SourceSettingsFile;
    // The message below is checked in German.
    Language::setLetter(QStringLiteral("D"));

    // The adapter is pulled after the start byte and four data bytes.
    int pauses = 0;
    // The pause follows each sent byte, so the fifth call comes after the start byte and four data
    // bytes.
    rig.transmitter->SetPause([&](int) {
        if (++pauses == 5)
            rig.controller.Close();
    });
    rig.serial->SetActive(true);
    QVERIFY(rig.serial->Active());
    // WriteBlock fails synchronously once the controller is gone.
    QVERIFY(!rig.transmitter->WriteBlock());

    // Four data bytes, while the message counts five bytes because it includes the start byte.
    QCOMPARE(rig.transmitter->SentCount(), 4);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Error);
    // The known first line, then the cause and what the controller may hold now.
    QCOMPARE(prompt.lastText().split(QLatin1Char('\n')),
             QStringList({QStringLiteral("Daten konnten nicht geschrieben werden!"),
                          QStringLiteral("Ursache: Der Adapter ist nicht mehr da (abgezogen "
                                         "oder Verbindung verloren)."),
                          // The start byte and four data bytes of the block's 57-byte frame.
                          QStringLiteral("5 von 57 Bytes gingen hinaus: Der Regler kann jetzt "
                                         "teilweise geschriebene Einstellungen haben.")}));
    QVERIFY(rig.transmitter->AnyByteSent());
    // A failed write leaves source, reference and fixed reference as they were, and leaves the
    // port closed.
    QCOMPARE(rig.data.Source, quint8(SourceSettingsFile));
    QCOMPARE(rig.data.ParamTable.Reference, referenceBefore);
    QCOMPARE(rig.data.ReferenceFixed, fixedBefore);
    QVERIFY(!rig.link.Writing);
    QVERIFY(!rig.serial->Active());
    QCOMPARE(QString::fromLatin1(EWriteInvalid().what()), QStringLiteral("Write not possible!"));
}

// Without opening the port, WriteBlock must fail before any byte goes out. The message says the
// settings are unchanged, and SentCount reads -1 rather than 0.
void TestTransmit::closedPortWritesNothing()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.link.Read.RxCount = 77;
    rig.data.Source = SourceSettingsFile;
    QVERIFY(!rig.transmitter->WriteBlock());
    QCOMPARE(prompt.lastText(),
             QStringLiteral("Data could not write!\nCause: the port was not open.\n"
                            "No byte went out: the controller's settings are unchanged."));
    QVERIFY(!rig.transmitter->AnyByteSent());
    QCOMPARE(rig.transmitter->SentCount(), -1);
    QCOMPARE(rig.data.Source, quint8(SourceSettingsFile));
    QTest::qWait(3 * RigFrameSilenceMs); // long enough for a frame to have ended
    // No stray byte may have formed a frame at the controller.
    QCOMPARE(rig.controller.FramesReceived(), 0);
}

// The controller vanishes after taking three bytes of a frame. The fourth write must fail, the
// port close with one COMRemoved, and the controller's block stay untouched.
void TestTransmit::controllerVanishingWhileReceivingAFrame()
{
    LinkRig rig;
    QVERIFY(rig.ok());
    const QByteArray block = sampleBlock(100);
    rig.controller.SetBlock(block);
    rig.controller.VanishWhileReceiving(3);
    QSignalSpy vanished(&rig.controller, &VirtualController::Vanished);
    QSignalSpy removed(rig.serial.get(), &TSerial::COMRemoved);
    rig.serial->SetActive(true);
    QVERIFY(rig.serial->Active());
    // Each byte is written on its own with a short wait, so the controller sees them one by one.
    for (const char b : QByteArray("\xfb\x01\x02", 3)) {
        QCOMPARE(rig.serial->WriteString(QByteArray(1, b)), 1);
        QTest::qWait(20);
    }
    QTRY_COMPARE(vanished.count(), 1);
    // Whether the port noticed by itself already or only now: the byte is not written.
    QVERIFY(rig.serial->WriteString("\x03") <= 0);
    QVERIFY(!rig.serial->Active());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(rig.controller.FramesReceived(), 0);
    QCOMPARE(rig.controller.Block(), block);
}

// toData and fromData must round-trip the sample block exactly, firmware included.
void TestTransmit::blockBuiltFromDataReadsBackTheSame()
{
    const QByteArray block = sampleBlock(100);
    TObject_Quorix data;
    ControllerBlock::toData(block, data);
    QCOMPARE(data.FirmwareX10, 100);
    QCOMPARE(ControllerBlock::fromData(data), block);

    // A written frame lands at the block positions of the writable entries.
    QByteArray image = block;
    // frameData is 39 + 1 + 9 + 6 = 55 bytes; left(49) passes everything up to block byte 66 and
    // leaves out bytes 67 to 72.
    QByteArray frameData = block.left(39);    // bytes 0 to 38
    frameData.append(char(200));              // CutOffTempMotor (byte 43)
    frameData.append(QByteArray(9, char(1))); // bytes 58 to 66
    frameData.append(QByteArray(6, char(2))); // bytes 67 to 72 (OverallGear high at 72)
    // applyFrame returns how many frame bytes it placed: all 49.
    QCOMPARE(ControllerBlock::applyFrame(image, frameData.left(49)), 49);
    QCOMPARE(quint8(image.at(43)), quint8(200));
    QCOMPARE(image.mid(40, 3), block.mid(40, 3)); // measured values untouched
    QCOMPARE(quint8(image.at(58)), quint8(1));
    // After applying, the stored checksum bytes (high at 75, low at 76) must match the recomputed
    // sum.
    QCOMPARE(ControllerBlock::checksum(image),
             quint16(quint8(image.at(75)) * 256 + quint8(image.at(76))));
}

// Returns a new instance to the caller, which takes ownership.
QObject *newTransmitTest()
{
    return new TestTransmit;
}

#include "tst_transmit.moc"
