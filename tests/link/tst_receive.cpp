/*
 * Drives the receive side of the link against a virtual controller through LinkRig: each slot
 * loads a sample block into the controller, sends it as a scripted transmission, and checks what
 * the receiver left in rig.data, rig.link.Read and the recording view. ScriptedPrompt captures
 * every message box, so a slot counts and reads prompts instead of blocking on them. Most slots
 * end a block by advancing the rig's clock with silence or clock->advance, so the silence rules
 * are checked without real waits. The two real-time slots build the rig with false, advance no
 * clock and wait for ReadFinished instead.
 */
#include "base/language.h"
#include "link/controllerblock.h"
#include "linkrig.h"
#include "linktests.h"
#include "scriptedprompt.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Parameter ids as ParamTable's GetValue takes them; they are not block positions, since Reserved4
// is written at block byte 74 below.
constexpr int FullThrottleId = 21;
constexpr int Reserved4Id = 69;
constexpr int FirmwareId = 39;

// Builds a transmission of length block bytes. With preamble true the controller sends its
// firmware preamble before the block; shortBlocks and the restart slot pass false to model a
// controller that sends the bare block.
VirtualController::Transmission transmission(int length, bool preamble = true)
{
    VirtualController::Transmission t;
    t.length = length;
    t.preamble = preamble;
    return t;
}

} // namespace

class TestReceive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every slot, so a slot that switches to "D" cannot leave German texts behind for
    // slots that compare English ones.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void sessionStartsIdle();
    void fullBlockWithPreambleAndChecksum();
    void wrongChecksumNamesExpectedBytes();
    void receivedBlockCheck_data();
    void receivedBlockCheck();
    void shortBlocks_data();
    void shortBlocks();
    void silenceRules_data();
    void silenceRules();
    void restartAfterPause();
    void resendWithPreambleAfterPause();
    void noRestartOnceLongBlockComplete();
    void startByteInsideBlockIsDropped_data();
    void startByteInsideBlockIsDropped();
    void extraBytesAreCountedNotStored();
    void garbageBeforeStartByteIsIgnored();
    void bytesDuringWriteAreIgnored();
    void temperatureWarning();
    void logLines();
    void liveLogOpensWindowAndLogsEachByte();
    void portVanishingMidBlockRestoresData();
    void portVanishingAfterWholeBlockKeepsIt();
    void realTimeRead();
    void realTimePauseEndsBlockEarly();
};

// Pins the defaults of a fresh LinkSession: a 1.0 s silence limit, send interval 10, port 1, every
// flag off and no bytes counted.
void TestReceive::sessionStartsIdle()
{
    const LinkSession link;
    QCOMPARE(link.Read.SilenceLimit, 1.0);
    QCOMPARE(link.SendInterval, quint8(10));
    QCOMPARE(link.ComPort, 1);
    QVERIFY(!link.Writing && !link.Read.Reading && !link.Read.BlockComplete && !link.LiveLog);
    QCOMPARE(link.Read.RxSum, quint16(0));
    QCOMPARE(link.Read.RxCount, 0);
}

// A whole 77-byte block with preamble must load without any prompt. The firmware comes from the
// preamble (Fw61Detected, shown as "10.0"), and completion must undo everything the read started.
void TestReceive::fullBlockWithPreambleAndChecksum()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.read(transmission(77)));

    QCOMPARE(prompt.count(), 0);
    QVERIFY(rig.data.Fw61Detected);
    QCOMPARE(rig.data.FirmwareX10, 100);
    QCOMPARE(rig.link.Read.RxCount, 77);
    QVERIFY(!rig.link.Read.Reading);
    QVERIFY(rig.link.Read.BlockComplete);
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(33000));
    QCOMPARE(rig.data.Fixed.Switch, quint8(5));
    QVERIFY(rig.data.Fixed.ABS);
    QCOMPARE(rig.data.Source, quint8(SourceController));
    // After a read the reference equals the table, so no entry counts as edited until the user
    // changes one.
    QCOMPARE(rig.data.ParamTable.Reference, rig.data.ParamTable.Table);
    QVERIFY(rig.view.log.contains(QStringLiteral("Detect Firmware >= 6.1 : 10.0")));
    QCOMPARE(rig.view.status, QStringLiteral("<B><FONT color=\"#FF0000\">Got data!</FONT></B>"));
    QCOMPARE(rig.view.firmware, QStringLiteral("10.0"));
    QCOMPARE(rig.view.logFirmware, QStringLiteral("10.0"));
    // Completion: port closed, buttons back, send enabled.
    QVERIFY(!rig.serial->Active());
    QVERIFY(rig.view.receiveEnabled);
    QVERIFY(rig.view.fixPortEnabled);
    QVERIFY(rig.view.sendEnabled);
    QCOMPARE(rig.view.caption, ReadPhase::Idle);
    QVERIFY(!rig.view.portLed);
    // Completion closes the hints once and rescans the port list once; a second completion would
    // show up as 2.
    QCOMPARE(rig.view.hintsClosed, 1);
    QCOMPARE(rig.view.portListRescans, 1);
    // The poll timer must be stopped, or later ticks would act on a finished read.
    QVERIFY(!rig.receiver->PollTimer().isActive());
}

// A bad checksum still loads the block, but it raises one error naming the expected and received
// checksum bytes, here in German.
void TestReceive::wrongChecksumNamesExpectedBytes()
{
    Language::setLetter(QStringLiteral("D"));
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    const QByteArray block = sampleBlock(100);
    rig.controller.SetBlock(block);
    auto t = transmission(77);
    t.wrongChecksum = true;
    QVERIFY(rig.read(t));

    const quint16 sum = ControllerBlock::checksum(block);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Error);
    // The controller's low byte is expected to be one higher mod 256 and its high byte unchanged.
    // For a sum of 4863 (18 * 256 + 255) this gives low 255 against 0 and high 18 against 18.
    const QString expected =
        QStringLiteral("Achtung : Daten wurden fehlerhaft empfangen (Parity Check)!\n"
                       "Senden dieser Daten kann zu falschen Einstellungen führen...\n"
                       "LowByte (Soll) : %1 -> LowByte von Regler : %2\n"
                       "HighByte (Soll) : %3 -> HighByte von Regler : %4")
            .arg(sum % 256)
            .arg((sum % 256 + 1) % 256)
            .arg(sum / 256)
            .arg(sum / 256);
    // The whole text is compared, so any change of wording or of the byte arithmetic fails here.
    QCOMPARE(prompt.lastText(), expected);
    // The data stay loaded and can be sent.
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(33000));
    QVERIFY(rig.view.sendEnabled);
}

void TestReceive::receivedBlockCheck_data()
{
    // count is the number of bytes received, damaged bumps the stored checksum low byte, check is
    // the expected ControllerBlock::Check, and whole says whether the block counts as complete.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("whole");
    const int none = int(ControllerBlock::Check::NoChecksum);
    // Only 17, 43 and 77 bytes are accepted lengths; only 77 carries a checksum, so the shorter
    // ones report NoChecksum.
    QTest::newRow("17 bytes") << 17 << false << none << true;
    QTest::newRow("43 bytes") << 43 << false << none << true;
    QTest::newRow("77 bytes") << 77 << false << int(ControllerBlock::Check::Good) << true;
    QTest::newRow("77 bytes, checksum wrong")
        << 77 << true << int(ControllerBlock::Check::Bad) << false;
    // 76, 80 and 0 bytes are never whole, even though 80 fills all 77 positions.
    QTest::newRow("76 bytes") << 76 << false << none << false;
    QTest::newRow("80 bytes") << 80 << false << none << false;
    QTest::newRow("nothing") << 0 << false << none << false;
}

void TestReceive::receivedBlockCheck()
{
    QFETCH(int, count);
    QFETCH(bool, damaged);
    const QByteArray block = sampleBlock(100);
    // received always holds Length entries padded with zero; only min(count, Length) bytes are
    // copied. A count of 80 thus copies the whole block yet still reports 80 to check and isWhole.
    QList<quint8> received(ControllerBlock::Length, 0);
    for (int i = 0; i < qMin(count, int(ControllerBlock::Length)); ++i)
        received[i] = quint8(block.at(i));
    // Raising the low checksum byte by one turns a Good 77-byte block into Bad.
    if (damaged)
        ++received[ControllerBlock::ChecksumLow];
    QTEST(int(ControllerBlock::check(received, count)), "check");
    QTEST(ControllerBlock::isWhole(received, count), "whole");
}

void TestReceive::shortBlocks_data()
{
    // A 17-byte block carries no firmware byte, so firmware 0 and a version warning are expected.
    // At 43 bytes the firmware arrives: 7.2 passes, while 6.5 is warned about but still loaded.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("expectedFirmware");
    QTest::addColumn<bool>("versionWarning");
    QTest::newRow("17 bytes") << 17 << 72 << 0 << true;
    QTest::newRow("43 bytes, 7.2") << 43 << 72 << 72 << false;
    QTest::newRow("43 bytes, 6.5") << 43 << 65 << 65 << true;
}

void TestReceive::shortBlocks()
{
    QFETCH(int, length);
    QFETCH(int, firmware);
    QFETCH(int, expectedFirmware);
    QFETCH(bool, versionWarning);
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(firmware));
    // Without a preamble the end of a 17-byte block needs more than 2.4 s of silence (see
    // silenceRules), so 2.6 s is passed for every row.
    QVERIFY(rig.read(transmission(length, false), 2.6));

    QCOMPARE(rig.link.Read.RxCount, length);
    QCOMPARE(rig.data.FirmwareX10, expectedFirmware);
    // Fw61Detected only comes from the preamble, which these transmissions leave out.
    QVERIFY(!rig.data.Fw61Detected);
    QCOMPARE(rig.view.status, QStringLiteral("<B><FONT color=\"#FF0000\">Got data!</FONT></B>"));
    QCOMPARE(prompt.count(), versionWarning ? 1 : 0);
    if (versionWarning)
        QVERIFY(prompt.lastText().startsWith(
            QLatin1String("Warning : The MV Quorix Tool QII is only for controllers")));
    QCOMPARE(rig.data.Fixed.Switch, quint8(5));
}

void TestReceive::silenceRules_data()
{
    // Up to 17 bytes the block ends between 2.4 and 2.6 s of silence; from 18 bytes it ends
    // between 0.9 and 1.1 s. The 43-byte rows show the limit is strict: exactly 1.0 s
    // (SilenceLimit) is not enough, 1.05 s is.
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("silence");
    QTest::addColumn<bool>("complete");
    QTest::newRow("16 bytes, 2.4 s") << 16 << 2.4 << false;
    QTest::newRow("16 bytes, 2.6 s") << 16 << 2.6 << true;
    QTest::newRow("17 bytes, 2.4 s") << 17 << 2.4 << false;
    QTest::newRow("17 bytes, 2.6 s") << 17 << 2.6 << true;
    QTest::newRow("18 bytes, 0.9 s") << 18 << 0.9 << false;
    QTest::newRow("18 bytes, 1.1 s") << 18 << 1.1 << true;
    QTest::newRow("43 bytes, 1.0 s") << 43 << 1.0 << false;
    QTest::newRow("43 bytes, 1.05 s") << 43 << 1.05 << true;
}

void TestReceive::silenceRules()
{
    QFETCH(int, bytes);
    QFETCH(double, silence);
    QFETCH(bool, complete);
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.controller.Send(transmission(bytes));
    QVERIFY(rig.waitForBytes(bytes));
    // Advancing the clock alone changes nothing; IsBlockComplete is asked first, and only
    // PollTimerTick acts on it, setting BlockComplete and closing the port.
    rig.clock->advance(silence);
    QCOMPARE(rig.receiver->IsBlockComplete(), complete);
    rig.receiver->PollTimerTick();
    QCOMPARE(rig.link.Read.BlockComplete, complete);
    QCOMPARE(rig.serial->Active(), !complete);
}

// Ten bytes followed by 2.0 s of silence are not yet a block. A fresh 77-byte send must then make
// the receiver start over, so RxCount reads 77 rather than 87 and the log records the restart.
void TestReceive::restartAfterPause()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.controller.Send(transmission(10));
    QVERIFY(rig.waitForBytes(10));
    rig.silence(2.0); // not yet complete: at most 17 bytes wait 2.5 s
    QVERIFY(rig.serial->Active());

    // A controller without the preamble sends its block again.
    QSignalSpy finished(rig.receiver.get(), &ReceiveProtocol::ReadFinished);
    rig.controller.Send(transmission(77, false));
    // Bytes arrive through the event loop, so the count is polled until it reaches 77.
    QTRY_COMPARE(rig.link.Read.RxCount, 77);
    rig.silence(1.1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(prompt.count(), 0);
    QVERIFY(rig.view.log.contains(QStringLiteral("Timeout! -> Restart...")));
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(33000));
}

// Same pause as restartAfterPause, but the resend carries the preamble, so firmware detection must
// work on a restarted read too.
void TestReceive::resendWithPreambleAfterPause()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.controller.Send(transmission(10));
    QVERIFY(rig.waitForBytes(10));
    rig.silence(2.0);

    // The resend comes with its firmware preamble: 253, 252, 100, 251 and the block.
    rig.controller.Send(transmission(77));
    QVERIFY(rig.waitForBytes(77));
    // Gives queued byte events time to be handled before the silence is simulated.
    QTest::qWait(20);
    rig.silence(1.1);
    QVERIFY(rig.link.Read.BlockComplete);
    QCOMPARE(rig.link.Read.RxCount, 77);
    QCOMPARE(prompt.count(), 0);
    QVERIFY(rig.data.Fw61Detected);
    QCOMPARE(rig.data.FirmwareX10, 100);
    QVERIFY(rig.view.log.contains(QStringLiteral("Timeout! -> Restart...")));
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(33000));
}

// Twenty bytes are past the 17-byte rule, so 1.1 s of silence completes the block and closes the
// port. A later full send must not reopen the read.
void TestReceive::noRestartOnceLongBlockComplete()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.controller.Send(transmission(20));
    QVERIFY(rig.waitForBytes(20));
    rig.silence(1.1);
    QVERIFY(rig.link.Read.BlockComplete);
    QVERIFY(!rig.serial->Active());

    rig.controller.Send(transmission(77));
    // Gives any bytes that did reach the receiver time to be counted; RxCount must stay at 20.
    QTest::qWait(200);
    QCOMPARE(rig.link.Read.RxCount, 20);
    // The count error, then the version warning: the firmware byte did not arrive.
    QCOMPARE(prompt.count(), 2);
    QVERIFY(prompt.asked().first().text.startsWith(QLatin1String("Warning : Incorrect number")));
}

void TestReceive::startByteInsideBlockIsDropped_data()
{
    // asData puts 251 into the block itself; otherwise an extra 251 is inserted into the
    // transmission.
    QTest::addColumn<bool>("asData");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<int>("expectedPrompts");
    // A value 251 in the block is lost: the block arrives one byte short.
    QTest::newRow("251 as data") << true << 76 << 1;
    // A stray 251 between data bytes leaves the block whole.
    QTest::newRow("stray 251") << false << 77 << 0;
}

void TestReceive::startByteInsideBlockIsDropped()
{
    QFETCH(bool, asData);
    QFETCH(int, expectedCount);
    QFETCH(int, expectedPrompts);
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    QByteArray block = sampleBlock(100);
    auto t = transmission(77);
    if (asData) {
        // The checksum is recomputed so that the dropped byte is the only fault left in the block.
        block[74] = char(251); // Reserved4
        ControllerBlock::setChecksum(block);
    } else {
        // The stray 251 is inserted after 30 transmitted bytes and is dropped without disturbing
        // the count.
        t.stray251At = 30;
    }
    rig.controller.SetBlock(block);
    QVERIFY(rig.startRead());
    rig.controller.Send(t);
    // Waits only for the bytes that will arrive: 76 when a data byte is lost.
    QVERIFY(rig.waitForBytes(expectedCount));
    QTest::qWait(50);
    rig.silence(1.1);
    QCOMPARE(rig.link.Read.RxCount, expectedCount);
    QCOMPARE(prompt.count(), expectedPrompts);
    if (asData)
        QVERIFY(prompt.lastText().startsWith(QLatin1String("Warning : Incorrect number of data")));
    else
        QCOMPARE(rig.data.ParamTable.GetValue(Reserved4Id), quint16(quint8(block[74])));
}

// Three bytes after the block raise RxCount to 80, but RxBytes stops at 77 and its last entry is
// still the block's final byte. The count mismatch produces the warning.
void TestReceive::extraBytesAreCountedNotStored()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    const QByteArray block = sampleBlock(100);
    rig.controller.SetBlock(block);
    auto t = transmission(77);
    t.extra = QByteArray("\x01\x02\x03", 3);
    QVERIFY(rig.read(t));
    QCOMPARE(rig.link.Read.RxCount, 80);
    QCOMPARE(rig.link.Read.RxBytes.size(), 77);
    QCOMPARE(rig.link.Read.RxBytes.last(), quint8(block[76]));
    QCOMPARE(prompt.count(), 1);
    QVERIFY(prompt.lastText().startsWith(QLatin1String("Warning : Incorrect number of data")));
}

// Nine bytes of garbage sent before the start byte are neither counted nor stored, and the block
// still reads cleanly.
void TestReceive::garbageBeforeStartByteIsIgnored()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    auto t = transmission(77);
    t.garbage = QByteArray("\x00\xff\x7fnoise\xfc", 9);
    QVERIFY(rig.read(t));
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(rig.link.Read.RxCount, 77);
    QCOMPARE(rig.data.FirmwareX10, 100);
}

// With Writing set after the read started, incoming bytes reach the port but the receiver must
// ignore them. Reading drops, nothing is counted, no preamble marker is set and the poll timer
// stops.
void TestReceive::bytesDuringWriteAreIgnored()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.link.Writing = true;
    QSignalSpy rx(rig.serial.get(), &TSerial::RxChar);
    rig.controller.Send(transmission(77));
    // Waits for at least one RxChar so the checks below run after bytes reached the port, not
    // before.
    QVERIFY(rx.wait(2000));
    QTest::qWait(100);
    QVERIFY(!rig.link.Read.Reading);
    QCOMPARE(rig.link.Read.RxCount, 0);
    QVERIFY(!rig.data.Marker253);
    QVERIFY(!rig.receiver->PollTimer().isActive());
}

// The second sampleBlock argument is the switch byte (logged raw as 197 in logLines). It must
// yield TempExceeded, a single warning, Switch 5 and OnAfterUSB.
void TestReceive::temperatureWarning()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100, 0xC5));
    QVERIFY(rig.read(transmission(77)));
    QVERIFY(rig.data.TempExceeded);
    QCOMPARE(rig.view.temperature, 1);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
    QCOMPARE(prompt.lastText(), QStringLiteral("Warning!\nTemperature exceeds maximum"));
    QCOMPARE(rig.data.Fixed.Switch, quint8(5));
    QVERIFY(rig.data.Fixed.OnAfterUSB);
}

// Each block byte is logged as number, name, value and time since the previous byte.
void TestReceive::logLines()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100, 0xC5));
    QVERIFY(rig.read(transmission(77)));
    const QStringList &log = rig.view.log;
    // Byte 0 (AMP Limit) is 10 in the sample block; the manual clock reads 0 between bytes.
    QVERIFY(log.contains(QStringLiteral(" 1) AMP Limit            :    10; TimeDiff : 0.0000 s")));
    // Switch shows the raw byte.
    QVERIFY(log.contains(QStringLiteral("12) Switch               :   197; TimeDiff : 0.0000 s")));
    // A 16-bit entry is logged three times: high byte, low byte, then the value. Here 128 * 256 +
    // 232 = 33000, the FullThrottle value seen elsewhere.
    const int high = int(log.indexOf(
        QStringLiteral("20) FullThrottle         :   128; TimeDiff : 0.0000 s (HighByte)")));
    QVERIFY(high > 0);
    QCOMPARE(log.at(high + 1),
             QStringLiteral("20) FullThrottle         :   232; TimeDiff : 0.0000 s (LowByte)"));
    QCOMPARE(log.at(high + 2),
             QStringLiteral("20) FullThrottle         : 33000; TimeDiff : 0.0000 s"));
    // The last line is the low checksum byte, so nothing is logged after the block ends.
    QVERIFY(log.last().startsWith(QLatin1String("66) LowByteParity")));
    // The header line carries the receive time as day.month.year hours:minutes:seconds.
    QVERIFY(log.contains(QRegularExpression(QStringLiteral(
        "^0\\) Receive First Byte : \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))));
    // Without LiveLog the log window is never opened.
    QCOMPARE(rig.view.logWindowShown, 0);
}

// With LiveLog the window opens during the read and lines are written per byte, so completion must
// not append the block a second time.
void TestReceive::liveLogOpensWindowAndLogsEachByte()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.link.LiveLog = true;
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    rig.controller.Send(transmission(43));
    QVERIFY(rig.waitForBytes(43));
    QTRY_COMPARE(rig.view.logWindowShown, 1);
    QCOMPARE(rig.view.logFirmware, QStringLiteral("10.0"));
    // The line count is taken before completion to prove completion adds none.
    const qsizetype linesBefore = rig.view.log.size();
    rig.silence(1.1);
    // Each byte was logged as it came; completion adds no second copy.
    QCOMPARE(rig.view.log.size(), linesBefore);
    QCOMPARE(
        rig.view.log.count(QStringLiteral(" 1) AMP Limit            :    10; TimeDiff : 0.0000 s")),
        1);
}

// A snapshot is taken with FullThrottle at 15000 before the read starts. A port that vanishes
// after 30 bytes must abort the read, restore that snapshot, disable sending and show one error
// naming the device path.
void TestReceive::portVanishingMidBlockRestoresData()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.data.ParamTable.SetValue(FullThrottleId, 15000);
    rig.data.Snapshot();
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    QSignalSpy aborted(rig.receiver.get(), &ReceiveProtocol::ReadAborted);
    auto t = transmission(77);
    t.vanishAt = 30;
    rig.controller.Send(t);
    // ReadAborted is the signal that the read gave up; the wait allows for the bytes still
    // arriving.
    QVERIFY(aborted.wait(3000));

    QVERIFY(!rig.serial->Active());
    QVERIFY(!rig.receiver->IsActive());
    QVERIFY(!rig.receiver->PollTimer().isActive());
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(15000));
    QCOMPARE(rig.data.ParamTable.Table, rig.backup.ParamTable.Table);
    QVERIFY(rig.view.receiveEnabled);
    QVERIFY(!rig.view.sendEnabled);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Error);
    QVERIFY(prompt.lastText().contains(QLatin1String("no longer present")));
    QVERIFY2(prompt.lastText().contains(QStringLiteral(" (") + rig.controller.DevicePath() +
                                        QStringLiteral(") is no longer present")),
             qPrintable(prompt.lastText()));
    // Later polls do nothing.
    rig.silence(3.0);
    QCOMPARE(prompt.count(), 1);
}

// The port vanishes only after all 77 bytes, so the read must finish normally, keep the new data
// and allow sending.
void TestReceive::portVanishingAfterWholeBlockKeepsIt()
{
    ScriptedPrompt prompt;
    LinkRig rig;
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    QSignalSpy finished(rig.receiver.get(), &ReceiveProtocol::ReadFinished);
    QSignalSpy aborted(rig.receiver.get(), &ReceiveProtocol::ReadAborted);
    auto t = transmission(77);
    t.vanishAt = 77;
    rig.controller.Send(t);
    QVERIFY(finished.wait(3000));
    QCOMPARE(aborted.count(), 0);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(rig.data.ParamTable.GetValue(FullThrottleId), quint16(33000));
    QCOMPARE(rig.data.Source, quint8(SourceController));
    QVERIFY(!rig.serial->Active());
    QVERIFY(rig.view.sendEnabled);
}

// Sends the controller's default transmission and lets the receiver end the block with real
// silence within 5 s.
void TestReceive::realTimeRead()
{
    ScriptedPrompt prompt;
    LinkRig rig(false);
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    QSignalSpy finished(rig.receiver.get(), &ReceiveProtocol::ReadFinished);
    rig.controller.Send();
    QVERIFY(finished.wait(5000));
    QCOMPARE(rig.link.Read.RxCount, 77);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(rig.data.FirmwareX10, 100);
    QVERIFY(!rig.serial->Active());
}

// A real 1.5 s pause after 30 bytes exceeds the 1.0 s limit that applies beyond 17 bytes. The
// block therefore ends at 30 bytes, with the count warning and the version warning.
void TestReceive::realTimePauseEndsBlockEarly()
{
    ScriptedPrompt prompt;
    LinkRig rig(false);
    QVERIFY(rig.ok());
    rig.controller.SetBlock(sampleBlock(100));
    QVERIFY(rig.startRead());
    QSignalSpy finished(rig.receiver.get(), &ReceiveProtocol::ReadFinished);
    auto t = transmission(77);
    t.pauseAt = 30;
    t.pauseMs = 1500;
    rig.controller.Send(t);
    QVERIFY(finished.wait(5000));
    QCOMPARE(rig.link.Read.RxCount, 30);
    QCOMPARE(prompt.count(), 2);
    QVERIFY(prompt.asked().first().text.startsWith(QLatin1String("Warning : Incorrect number")));
    QVERIFY(rig.data.ParamTable.Table.at(26).Received);  // position 29 arrived
    QVERIFY(!rig.data.ParamTable.Table.at(27).Received); // position 30 did not
}

// Returns a new instance to the caller, which takes ownership.
QObject *newReceiveTest()
{
    return new TestReceive;
}

#include "tst_receive.moc"
