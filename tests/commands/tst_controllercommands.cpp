/*
 * Tests the controller link commands against a virtual controller: reads, writes, cancel and
 * close, the reasons shown on disabled buttons, backups made before writes, and runs kept in the
 * data log. Each test builds a CommandsRig, which registers the virtual controller's device with
 * the port manager and points the current setup at that port number. The commands report to a
 * RecordingView, whose fields the tests check. A ScriptedPrompt, made at the start of most tests,
 * records every question asked and gives the answers the test scripted. FilesOnRig plugs save
 * dialogs and backups into the commands for the tests of failed writes and closing; data-driven
 * tests pair a _data slot that fills the columns with a test that fetches them by name.
 */
#include "base/language.h"
#include "commands/controllercommands.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/linkhints.h"
#include "commands/setupbackups.h"
#include "commands/setupfilecommands.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/runrecords.h"
#include "datalog/sqlscript.h"
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "files/settingsfile.h"
#include "link/controllerblock.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/transmitprotocol.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "quicklink.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <sys/stat.h>

// Lets LinkState serve as a QTest column type, as addColumn<LinkState> and QFETCH in
// disabledButtonsSayWhy need.
Q_DECLARE_METATYPE(LinkState)

namespace {

// Builds a block of ControllerBlock::Length bytes that a read accepts: a repeating fill, a few
// bytes the tests depend on set by hand, and the checksum last.
QByteArray sampleBlock()
{
    // Sized first, so every index written below already exists.
    QByteArray block(ControllerBlock::Length, '\0');
    // The fill runs from 10 to 209; for example i = 0 gives 10, i = 3 gives 31 (later
    // overwritten), and i = 30 gives 10 + 210 % 200 = 20.
    for (int i = 0; i < ControllerBlock::Length; ++i)
        block[i] = char(10 + (i * 7) % 200);
    block[2] = 20; // BrakeMin below BrakeMax
    // Byte 3 is what readEnablesSendAndWriteDisablesIt reads back as BrakeMax 60, and where it
    // finds 70 after the write.
    block[3] = 60;
    block[11] = 5; // Switch, temperature flag clear
    block[15] = 0x02;
    block[40] = 100; // firmware 10.0
    // Done after every byte is set; extendedEditsReachOldFirmware likewise recomputes it after
    // changing a byte, since a stale checksum makes the send ask first (see
    // sendAfterFaultyBlockAsksFirst).
    ControllerBlock::setChecksum(block);
    return block;
}

// A view that only records: each override stores its argument or counts the call, so the tests can
// check what the commands asked the window to show. The defaults match a window at rest: port
// choice enabled, read and send off.
class RecordingView final : public ControllerCommandsView
{
public:
    void setReadAllowed(bool enabled) override { receiveEnabled = enabled; }
    void setPortFixAllowed(bool enabled) override { fixPortEnabled = enabled; }
    void setReadPhase(ReadPhase c) override { caption = c; }
    void setWriteAllowed(bool enabled) override { sendEnabled = enabled; }
    void setPortOpen(bool on) override { portLed = on; }
    void setPortListEnabled(bool enabled) override { portListEnabled = enabled; }
    // Counts hints; one started read shows one, and a failed open must leave the count as it was.
    void showConnectHint() override { ++hints; }
    // Counts reports of a new kept run; readsKeepRuns expects it to equal the number of runs in
    // the log.
    void driveHistoryChanged() override { ++runsKept; }
    void showStatus(const QString &html) override { status = html; }

    ReadPhase caption = ReadPhase::Idle;
    bool receiveEnabled = false;
    bool fixPortEnabled = true;
    bool sendEnabled = false;
    bool portLed = false;
    bool portListEnabled = true;
    int hints = 0;
    int runsKept = 0;
    QString status;
};

// The window's side of the link on a virtual controller: the current setup, the port
// manager and the commands, on a clock the test moves.
struct CommandsRig
{
    // Members are built in declaration order (folder, config, setup, manager, controller, view,
    // commands, link), which the initializer list follows, so the commands receive a built setup,
    // manager and view.
    CommandsRig()
        : config(folder.path(), QStringLiteral("1.2.3.4")), setup(config),
          manager(QString(), PortSources{QString(), false}), commands(setup, manager, view),
          link(commands)
    {
        manager.StopWatching();
        controller.SetBlock(sampleBlock());
        // When the virtual controller does not open, port stays 0; the tests that need a real port
        // check rig.port > 0 first.
        if (controller.Open())
            port = manager.RegisterDevice(controller.DevicePath());
        // Set before any command runs, so every read and write in the test uses this port and this
        // send interval.
        setup.Link.ComPort = port;
        setup.Link.SendInterval = 1;
    }

    // The controller drops off the line after the first bytes of the next write; each byte
    // waits until the controller has taken it, so the write sees the line go.
    void vanishDuringWrite()
    {
        controller.VanishWhileReceiving(3);
        // Held in a shared_ptr so that the pause lambda, which the transmitter keeps after this
        // function returns, still owns the spy.
        auto vanished = std::make_shared<QSignalSpy>(&controller, &VirtualController::Vanished);
        // Each pause waits at most 5 ms for Vanished and then goes on; the wait's result is
        // dropped, because the byte goes on whether or not the line went.
        commands.Transmitter().SetPause(
            [vanished](int) { (void)QTest::qWaitFor([&] { return !vanished->isEmpty(); }, 5); });
    }

    // Starts a read through Read() and, only when it Started, has QuickLink deliver the
    // controller's block with the given transmission. It returns false when the read is refused or
    // the delivery fails.
    bool readBlock(const VirtualController::Transmission &t = {})
    {
        if (commands.Read() != ControllerCommands::Start::Started)
            return false;
        return link.deliver(controller, setup.Link, t);
    }

    TempFolder folder;
    GlobalConfig config;
    CurrentSetup setup;
    TCOMManager manager;
    VirtualController controller;
    RecordingView view;
    ControllerCommands commands;
    QuickLink link;
    // Stays 0 when the controller could not be opened.
    int port = 0;
};

// A save dialog that answers with one name, and the file commands on the rig's setup.
class OneNameDialogs final : public FileDialogs
{
public:
    // Any open dialog is cancelled: it answers with no name.
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    // Counts each call and answers with the preset name; the closing test checks that only the
    // Save choice brings up the dialog.
    SaveChoice saveFileName(const QString &, const QString &, const QString &, const QString &,
                            int) override
    {
        ++asked;
        return {name, 1};
    }
    QString name; // empty: the dialog is cancelled
    int asked = 0;
};

struct FilesOnRig
{
    // Backups go to the rig's temp folder and the file commands act on the rig's setup; the
    // commands keep pointers to these members, so a FilesOnRig is declared after its rig and lives
    // while the test uses the commands.
    explicit FilesOnRig(CommandsRig &rig)
        : backups(rig.folder.path()), files(rig.setup, dialogs, view)
    {
        rig.commands.setFileCommands(&files);
        rig.commands.setBackups(&backups);
    }
    // Declared before files, so the file commands receive a built dialog and view.
    OneNameDialogs dialogs;
    SetupFileView view;
    SetupBackups backups;
    SetupFileCommands files;
};

// An edit as the window records it.
void editBrakeMax(CurrentSetup &setup, quint8 value)
{
    // Recording the edit is what makes it an edit history entry; tests of unsaved edits use this
    // helper rather than setting the field alone.
    setup.data().Fixed.BrakeMax = value;
    setup.Edits.record(setup.data());
}

} // namespace

class TestControllerCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function; the language letter is global and some rows switch it to
    // "D", so each test starts again in English.
    void init() { Language::setLetter(QStringLiteral("E")); }

    // Each _data slot runs before the test of the same name and supplies its rows.
    void fixPortEnablesReceivingOnly();
    void cancelWhileWaitingRestoresDataAndFileName();
    void untickingFixPortWhileWaitingRestoresNothing();
    void missingPortLeavesEverything_data();
    void missingPortLeavesEverything();
    void readEnablesSendAndWriteDisablesIt();
    void readTakesTheStandardPoleCount();
    void extendedEditsReachOldFirmware_data();
    void extendedEditsReachOldFirmware();
    void writesRefusedBeforeThePortOpens_data();
    void writesRefusedBeforeThePortOpens();
    void failedOpenEndsTheRead_data();
    void failedOpenEndsTheRead();
    void writeToABusyPortSaysWhy();
    void disabledButtonsSayWhy_data();
    void disabledButtonsSayWhy();
    void sendAfterFaultyBlockAsksFirst_data();
    void sendAfterFaultyBlockAsksFirst();
    void failedWriteIsNoSuccess_data();
    void failedWriteIsNoSuccess();
    void backupsNeverShareAFile_data();
    void backupsNeverShareAFile();
    void backupsFollowTheUmask_data();
    void backupsFollowTheUmask();
    void closeAnsweredNoEndsTheRead_data();
    void closeAnsweredNoEndsTheRead();
    void failedWriteOffersTheNextSteps_data();
    void failedWriteOffersTheNextSteps();
    void closingWithUnsavedEditsAsksOnce_data();
    void closingWithUnsavedEditsAsksOnce();
    void readsKeepRuns_data();
    void readsKeepRuns();
};

void TestControllerCommands::fixPortEnablesReceivingOnly()
{
    CommandsRig rig;
    // Ticking "Fix Port" enables reading only: the port list locks and send stays off. No port is
    // opened.
    rig.commands.FixPortClicked(true);
    QVERIFY(rig.view.receiveEnabled);
    QVERIFY(!rig.view.portListEnabled);
    QVERIFY(!rig.view.sendEnabled);
    rig.commands.FixPortClicked(false);
    QVERIFY(!rig.view.receiveEnabled);
    QVERIFY(rig.view.portListEnabled);
}

void TestControllerCommands::cancelWhileWaitingRestoresDataAndFileName()
{
    ScriptedPrompt prompt;
    CommandsRig rig;
    QVERIFY(rig.port > 0);
    TObject_Quorix &data = rig.setup.data();
    data.ParamTable.SetValue(ParamId::FullThrottle, 20000);
    data.Fixed.BrakeMax = 42;
    // The data is snapshotted and marked as coming from a settings file, so the cancel can be
    // checked to restore both value and source.
    data.Snapshot();
    data.Source = SourceSettingsFile;
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("heat 3.qd2"));

    // ReceiveClicked starts a read when the port is closed; a second click while the port is open
    // cancels it.
    QCOMPARE(rig.commands.ReceiveClicked(), ControllerCommands::Start::Started);
    QCOMPARE(rig.commands.State(), LinkState::Waiting);
    QVERIFY(rig.commands.Serial().Active());
    QVERIFY(rig.view.portLed);
    QCOMPARE(rig.view.hints, 1);
    // A started read clears the file name and the data (BrakeMax 0) while it waits for the block.
    QVERIFY(rig.setup.CurrentFileName.isEmpty());
    QCOMPARE(data.Fixed.BrakeMax, quint8(0));

    rig.commands.ReceiveClicked(); // the port is open: cancel
    QCOMPARE(rig.commands.State(), LinkState::Idle);
    QVERIFY(!rig.commands.Serial().Active());
    QVERIFY(!rig.view.portLed);
    // The cancel restores everything the start cleared, and asks no question.
    QCOMPARE(data.Fixed.BrakeMax, quint8(42));
    QCOMPARE(data.ParamTable.GetValue(ParamId::FullThrottle), quint16(20000));
    QCOMPARE(data.Source, quint8(SourceSettingsFile));
    QCOMPARE(rig.setup.CurrentFileName, rig.folder.file(QStringLiteral("heat 3.qd2")));
    QCOMPARE(prompt.count(), 0);
}

void TestControllerCommands::untickingFixPortWhileWaitingRestoresNothing()
{
    ScriptedPrompt prompt;
    CommandsRig rig;
    TObject_Quorix &data = rig.setup.data();
    data.Fixed.BrakeMax = 42;
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("a.qd2"));
    // Unlike the cancel above, unticking "Fix Port" stops the read without restoring: the data
    // stays cleared and the file name empty.
    rig.commands.FixPortClicked(true);
    QCOMPARE(rig.commands.Read(), ControllerCommands::Start::Started);
    rig.commands.FixPortClicked(false);
    QCOMPARE(rig.commands.State(), LinkState::Idle);
    QVERIFY(!rig.commands.Serial().Active());
    QVERIFY(!rig.commands.Receiver().IsActive());
    QCOMPARE(data.Fixed.BrakeMax, quint8(0));
    QVERIFY(rig.setup.CurrentFileName.isEmpty());
    // A block arriving now is not taken.
    QSignalSpy sent(&rig.controller, &VirtualController::Sent);
    rig.controller.Send();
    // Sent may already have fired inside Send(), so the test waits only when none was recorded;
    // the same pattern guards FrameReceived below.
    QVERIFY(sent.count() > 0 || sent.wait(5000));
    // Runs any queued port events before RxCount is checked, so a receiver still listening would
    // have counted the bytes.
    QCoreApplication::processEvents();
    QCOMPARE(rig.setup.Link.Read.RxCount, 0);
}

// The controller's block has no pole count: a read gives the data the user's standard one.
void TestControllerCommands::readTakesTheStandardPoleCount()
{
    ScriptedPrompt prompt;
    CommandsRig rig;
    // Set before the read, because the read takes the pole count from the settings when it fills
    // the data.
    rig.setup.Settings.StdPoles = 8;
    QVERIFY(rig.readBlock());
    QCOMPARE(int(rig.setup.data().Fixed.Polzahl), 8);
}

void TestControllerCommands::missingPortLeavesEverything_data()
{
    // Three ways a port number fails: no device registered for it, a device path that does not
    // exist, and a regular file in place of a device.
    QTest::addColumn<QString>("mapped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unassigned") << QString() << QString();
    QTest::newRow("adapter unplugged")
        << "unplugged"
        << "\nThe adapter with this number is not plugged in. Plug it in: it "
           "keeps its number.";
    // The %1 is filled with the file's full path in the test.
    QTest::newRow("mapped to a file") << "file.txt"
                                      << "\n%1 is a regular file, not a device. Name the "
                                         "adapter's device instead (for a port number: in "
                                         "section [SerialPorts] of \"ZQ Tool.ini\").";
}

// The read does not start, and the message says why the number cannot be used.
void TestControllerCommands::missingPortLeavesEverything()
{
    QFETCH(QString, mapped);
    QFETCH(QString, reason);
    ScriptedPrompt prompt;
    CommandsRig rig;
    TObject_Quorix &data = rig.setup.data();
    data.Fixed.BrakeMax = 42;
    int &port = rig.setup.Link.ComPort;
    // A number other than the rig's own: 20, or 19 when the rig already has 20.
    port = rig.port == 20 ? 19 : 20;
    if (!mapped.isEmpty()) {
        const QString path = rig.folder.file(mapped);
        // Only the .txt row creates its file; the "unplugged" row registers a path that does not
        // exist.
        if (mapped.endsWith(QLatin1String(".txt")))
            rig.folder.write(mapped, "not a device");
        // Replaces the chosen number with the one the manager hands out for this path.
        port = rig.manager.RegisterDevice(path);
        reason = reason.arg(path);
    }
    // The refusal comes before the data is touched: BrakeMax stays 42, where a started read would
    // clear it.
    QCOMPARE(rig.commands.Read(), ControllerCommands::Start::PortMissing);
    // The message is the fixed first line with the port number, followed by the row's reason
    // (empty for an unassigned number).
    QCOMPARE(prompt.lastText(),
             QStringLiteral("COM%1 port not available at the moment").arg(port) + reason);
    QCOMPARE(data.Fixed.BrakeMax, quint8(42));
    QCOMPARE(rig.commands.State(), LinkState::Idle);
    QVERIFY(!rig.view.sendEnabled);
}

void TestControllerCommands::readEnablesSendAndWriteDisablesIt()
{
    ScriptedPrompt prompt;
    CommandsRig rig;
    QVERIFY(rig.readBlock());
    // After a good block the link is idle with data and the port is closed again; BrakeMax 60
    // comes from byte 3 of sampleBlock.
    QCOMPARE(rig.commands.State(), LinkState::IdleWithData);
    QVERIFY(rig.view.sendEnabled);
    QVERIFY(!rig.commands.Serial().Active());
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(60));
    QVERIFY2(prompt.count() == 0, qPrintable(prompt.lastText()));

    // Edited in place; the write takes the data as it stands.
    rig.setup.data().Fixed.BrakeMax = 70;
    QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
    QSignalSpy frame(&rig.controller, &VirtualController::FrameReceived);
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Started);
    QCOMPARE(rig.commands.State(), LinkState::Writing);
    QVERIFY(rig.commands.Writing());

    // Closing is refused while the frame goes out, and so is a second read.
    QVERIFY(!rig.commands.CloseRequested());
    QCOMPARE(prompt.lastText(), QStringLiteral("Write to controller not ready!"));
    QCOMPARE(rig.commands.ReceiveClicked(), ControllerCommands::Start::Refused);

    QVERIFY(finished.wait(5000));
    // The first argument of WriteFinished is success, the second whether the write was logged.
    QVERIFY(finished.first().at(0).toBool());
    QVERIFY(!finished.first().at(1).toBool()); // no data log in this rig
    QCOMPARE(rig.commands.State(), LinkState::Idle);
    // Send turns off after a write: the next write needs a fresh read, as the "Read the controller
    // first" reason says.
    QVERIFY(!rig.view.sendEnabled);
    QVERIFY(!rig.commands.Serial().Active());
    QCOMPARE(rig.view.status,
             QStringLiteral("<B><FONT color=\"#FF0000\">Send data ready!</FONT></B>"));
    QVERIFY(frame.count() > 0 || frame.wait(3000));
    // The controller checks the frame's checksum and stores its block; byte 3 now holds the edited
    // 70.
    QCOMPARE(rig.controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);
    QCOMPARE(quint8(rig.controller.Block().at(3)), quint8(70));
}

void TestControllerCommands::extendedEditsReachOldFirmware_data()
{
    // The control edited (a bar moved to position, or a bit box toggled for -1) and the
    // parameter the controller must hold afterwards.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("parameter");
    // Adds one row; kept on one line per control to keep the table readable.
    const auto row = [](const char *name, const char *control, int position, int parameter) {
        QTest::newRow(name) << QString::fromLatin1(control) << position << parameter;
    };
    row("Timing1", "AdvTrackBar_AktDiodeMin", 80, ParamId::Timing1);
    row("time to full brake", "AdvTrackBar_TimeToFull", 100, ParamId::TimeToFull);
    row("high speed timing 1", "QuorixCheckBox_Res4_0", -1, ParamId::Reserved4);
    row("high speed timing 2", "QuorixCheckBox_Res4_1", -1, ParamId::Reserved4);
    row("high speed timing 1, twin", "QuorixCheckBox_Res4_0_SM", -1, ParamId::Reserved4);
    row("brake frequency 1/4", "QuorixCheckBox_Res4_2", -1, ParamId::Reserved4);
    row("brake frequency 1/16", "QuorixCheckBox_Res4_3", -1, ParamId::Reserved4);
    row("brake variant X", "QuorixCheckBox_Res4_4", -1, ParamId::Reserved4);
    row("telemetry byte", "AdvTrackBar_Telem", 3, ParamId::Telemetry);
    row("Reserved4 byte", "AdvTrackBar_Reserved4", 21, ParamId::Reserved4);
    row("poles", "AdvTrackBar_TelemPoles", 6, ParamId::Poles);
    row("pinion", "AdvTrackBar_TelemPinion", 25, ParamId::Pinion);
    row("main gear", "AdvTrackBar_TelemMainGear", 90, ParamId::MainGear);
    row("internal gear", "AdvTrackBar_TelemInternalGear", 30, ParamId::InternGear);
    row("tire diameter", "AdvTrackBar_TelemTireDiam", 60, ParamId::TireDiam);
    row("correction factor", "AdvTrackBar_TelemOverallGear", 90, ParamId::OverallGear);
    row("motor shutdown, twin", "AdvTrackBar_CutOffTempMotor_SM", 120, ParamId::CutOffTempMotor);
}

void TestControllerCommands::extendedEditsReachOldFirmware()
{
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(int, parameter);
    ScriptedPrompt prompt;
    CommandsRig rig;
    QByteArray block = sampleBlock();
    // Marks the controller as older firmware (FirmwareX10 reads 95, below the 100 in sampleBlock);
    // the checksum must be recomputed after the change.
    block[ControllerBlock::FirmwarePosition] = 95;
    ControllerBlock::setChecksum(block);
    rig.controller.SetBlock(block);
    QVERIFY(rig.readBlock());
    TObject_Quorix &data = rig.setup.data();
    QCOMPARE(data.FirmwareX10, 95);
    // Holds before the write; the written block must then carry 254 here.
    QVERIFY(data.ParamTable.GetValue(ParamId::Reserved1) != 254);

    const ControlBinding *binding = BindingTable::instance().byControl(control);
    QVERIFY(binding);
    // A negative position flips the bit box from its current state; otherwise the bar is set to
    // the given position.
    if (position < 0)
        StoreBit(data, *binding, !bitState(data, *binding));
    else
        StoreTrackBar(data, *binding, position);
    const quint16 edited = data.ParamTable.GetValue(parameter);
    // The edit must differ from the reference, or the checks below would pass without the
    // parameter being written.
    QVERIFY(edited != data.ParamTable.GetReferenceValue(parameter));

    QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
    QSignalSpy frame(&rig.controller, &VirtualController::FrameReceived);
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Started);
    QVERIFY(finished.wait(5000));
    QVERIFY(finished.first().at(0).toBool());
    QVERIFY(frame.count() > 0 || frame.wait(3000));
    TObject_Quorix held;
    // Decodes what the controller now holds, so the parameter is compared as the controller would
    // report it.
    ControllerBlock::toData(rig.controller.Block(), held);
    QCOMPARE(held.ParamTable.GetValue(parameter), edited);
    QCOMPARE(held.ParamTable.GetValue(ParamId::Reserved1), quint16(254));
    // A completed write moves the reference to the value sent.
    QCOMPARE(data.ParamTable.GetReferenceValue(parameter), edited);
}

void TestControllerCommands::writesRefusedBeforeThePortOpens_data()
{
    QTest::addColumn<bool>("brakeRangeWrong");
    QTest::addColumn<bool>("protectionOff");
    QTest::addColumn<QString>("message");
    // Two checks that refuse a write before any port activity: a brake range with BrakeMin above
    // BrakeMax, and temperature protection off with its question answered No.
    QTest::newRow("BrakeMin above BrakeMax")
        << true << false << "Error : BrakeMin > BrakeMax\nWrite Data is Cancelled!";
    QTest::newRow("temperature protection off, answered No")
        << false << true << "Data sending cancelled!";
}

void TestControllerCommands::writesRefusedBeforeThePortOpens()
{
    QFETCH(bool, brakeRangeWrong);
    QFETCH(bool, protectionOff);
    QFETCH(QString, message);
    ScriptedPrompt prompt;
    // Answers No to any question; only the protection-off row is asked one.
    prompt.answerWith(PromptButton::No);
    CommandsRig rig;
    TObject_Quorix &data = rig.setup.data();
    // 50 > 40 makes the range wrong; 10 keeps it right.
    data.Fixed.BrakeMin = brakeRangeWrong ? 50 : 10;
    data.Fixed.BrakeMax = 40;
    // Reserved bit 0 is set when the row wants protection off.
    data.SetReservedBit(0, protectionOff);
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Refused);
    QCOMPARE(prompt.lastText(), message);
    QVERIFY(!rig.commands.Serial().Active());
    QVERIFY(!rig.setup.Link.Writing);
    QCOMPARE(rig.commands.Transmitter().SentCount(), -1); // not a byte went out
    QCOMPARE(rig.controller.FramesReceived(), 0);
}

void TestControllerCommands::closeAnsweredNoEndsTheRead_data()
{
    QTest::addColumn<bool>("blockArriving");
    QTest::newRow("waiting for the block") << false;
    QTest::newRow("while the block arrives") << true;
}

void TestControllerCommands::closeAnsweredNoEndsTheRead()
{
    QFETCH(bool, blockArriving);
    ScriptedPrompt prompt;
    prompt.answerWith(PromptButton::No);
    CommandsRig rig;
    // Set by hand, as the window would after "Fix Port" was ticked, so the test can see the
    // buttons return after the close.
    rig.view.receiveEnabled = true; // "Fix Port" is ticked
    QCOMPARE(rig.commands.Read(), ControllerCommands::Start::Started);
    if (blockArriving) {
        VirtualController::Transmission t;
        // Stops the transmission after 20 bytes for 3 seconds, so the commands sit in Receiving
        // while the close is asked.
        t.pauseAt = 20;
        t.pauseMs = 3000;
        rig.controller.Send(t);
        QTRY_COMPARE_WITH_TIMEOUT(rig.commands.State(), LinkState::Receiving, 3000);
        // While the block arrives both the read button and "Fix Port" are off.
        QVERIFY(!rig.view.receiveEnabled && !rig.view.fixPortEnabled);
    }
    // Answering No refuses the close, yet the read still ends: port closed, state Idle, buttons
    // back, caption Idle.
    QVERIFY(!rig.commands.CloseRequested());
    QCOMPARE(prompt.lastText(), QStringLiteral("Do you really want to close the application?"));
    QVERIFY(!rig.commands.Serial().Active());
    QCOMPARE(rig.commands.State(), LinkState::Idle);
    QVERIFY(rig.view.receiveEnabled);
    QVERIFY(rig.view.fixPortEnabled);
    QCOMPARE(rig.view.caption, ReadPhase::Idle);
    // The next click reads anew.
    QCOMPARE(rig.commands.ReceiveClicked(), ControllerCommands::Start::Started);
}

void TestControllerCommands::failedOpenEndsTheRead_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::newRow("nothing read yet") << false;
    QTest::newRow("after a read") << true;
}

// Another program holds the port: the read ends after its message, and everything is as it
// was before the click.
void TestControllerCommands::failedOpenEndsTheRead()
{
    QFETCH(bool, readBefore);
    ScriptedPrompt prompt;
    CommandsRig rig;
    QVERIFY(rig.port > 0);
    // In the second row a read precedes the failed open, so the state to keep is IdleWithData
    // instead of Idle.
    if (readBefore)
        QVERIFY(rig.readBlock());
    TObject_Quorix &data = rig.setup.data();
    data.Fixed.BrakeMax = 42;
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("heat 3.qd2"));
    const LinkState before = rig.commands.State();
    const int hints = rig.view.hints;
    // Set by hand to match the state, so the check below sees the failed open leave the send
    // button as it was.
    rig.view.sendEnabled = readBefore;
    // Cleared so the count below holds only the failure message.
    prompt.clear();

    QSerialPort other(rig.controller.DevicePath());
    // A second handle on the same device, so the commands' open fails as it would with another
    // program on the port.
    QVERIFY(other.open(QIODevice::ReadWrite));
    // The failed open leaves no trace: no hint, caption Idle, port light off, state, data and file
    // name as before the click.
    QCOMPARE(rig.commands.ReceiveClicked(), ControllerCommands::Start::OpenFailed);
    QCOMPARE(prompt.count(), 1);
    QVERIFY2(prompt.lastText().startsWith(
                 QStringLiteral("Not Connected Port%1\nAnother program has the port open.")
                     .arg(rig.port)),
             qPrintable(prompt.lastText()));
    QCOMPARE(rig.view.hints, hints);
    QCOMPARE(rig.view.caption, ReadPhase::Idle);
    QVERIFY(!rig.view.portLed);
    QCOMPARE(rig.view.sendEnabled, readBefore);
    QCOMPARE(rig.commands.State(), before);
    QVERIFY(!rig.commands.Serial().Active());
    QVERIFY(!rig.commands.Receiver().IsActive());
    QCOMPARE(data.Fixed.BrakeMax, quint8(42));
    QCOMPARE(rig.setup.CurrentFileName, rig.folder.file(QStringLiteral("heat 3.qd2")));

    // Freed, the next click reads.
    other.close();
    // Once the other handle closes, the same click starts a read and the caption shows waiting.
    QCOMPARE(rig.commands.ReceiveClicked(), ControllerCommands::Start::Started);
    QCOMPARE(rig.view.caption, ReadPhase::Waiting);
}

void TestControllerCommands::writeToABusyPortSaysWhy()
{
    ScriptedPrompt prompt;
    CommandsRig rig;
    QVERIFY(rig.readBlock());
    QSerialPort other(rig.controller.DevicePath());
    QVERIFY(other.open(QIODevice::ReadWrite));
    // The write fails at the open and says why; Writing stays false.
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::OpenFailed);
    QCOMPARE(prompt.lastText(),
             QStringLiteral("COM%1 port not available at the moment\nAnother program has the "
                            "port open. Quit it (or close the connection there).")
                 .arg(rig.port));
    QVERIFY(!rig.commands.Writing());
}

void TestControllerCommands::disabledButtonsSayWhy_data()
{
    QTest::addColumn<LinkState>("state");
    QTest::addColumn<bool>("fixPort");
    QTest::addColumn<QString>("receive");
    QTest::addColumn<QString>("send");
    // Send shows this reason in both idle rows, whether or not the port is fixed.
    const QString readFirst =
        QStringLiteral("Read the controller first: a write uses the frame it sent.");
    const QString writing = QStringLiteral("Disabled while the write to the controller runs.");
    QTest::newRow("port not fixed")
        << LinkState::Idle << false << QStringLiteral("Tick \"Fix Port\" first.") << readFirst;
    // An empty reason means the button is enabled.
    QTest::newRow("port fixed") << LinkState::Idle << true << QString() << readFirst;
    QTest::newRow("waiting") << LinkState::Waiting << true << QString()
                             << QStringLiteral("Disabled while a read runs.");
    QTest::newRow("receiving") << LinkState::Receiving << true
                               << QStringLiteral("Disabled while the controller's block arrives.")
                               << QStringLiteral("Disabled while a read runs.");
    QTest::newRow("writing") << LinkState::Writing << true << writing << writing;
}

void TestControllerCommands::disabledButtonsSayWhy()
{
    QFETCH(LinkState, state);
    QFETCH(bool, fixPort);
    QFETCH(QString, receive);
    QFETCH(QString, send);
    // Pure functions of the link state (and, for reading, whether the port is fixed), checked
    // without any rig.
    const TextPair receiveReason = ReceiveDisabledReason(state, fixPort);
    const TextPair sendReason = SendDisabledReason(state);
    QCOMPARE(receiveReason.english, receive);
    QCOMPARE(sendReason.english, send);
    // Each reason has a German text exactly when it has an English one; the send reason is never
    // empty in these rows and always differs in German.
    QCOMPARE(receiveReason.german.isEmpty(), receive.isEmpty());
    QVERIFY(!sendReason.german.isEmpty() && sendReason.german != sendReason.english);
}

void TestControllerCommands::sendAfterFaultyBlockAsksFirst_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("wrongChecksum");
    QTest::addColumn<QString>("fault"); // empty: no question
    QTest::addColumn<PromptButton>("answer");
    QTest::newRow("whole block") << 77 << false << "" << PromptButton::None;
    // 36 is not one of the lengths the message names as expected (17, 43 or 77), so the block
    // counts as faulty.
    QTest::newRow("36 bytes, No") << 36 << false << "36 bytes instead of 17, 43 or 77"
                                  << PromptButton::No;
    QTest::newRow("36 bytes, Yes")
        << 36 << false << "36 bytes instead of 17, 43 or 77" << PromptButton::Yes;
    QTest::newRow("wrong checksum, No")
        << 77 << true << "its checksum is wrong" << PromptButton::No;
}

// After a block with a wrong length or checksum the send button asks first, saying what was
// wrong; only Yes sends.
void TestControllerCommands::sendAfterFaultyBlockAsksFirst()
{
    QFETCH(int, length);
    QFETCH(bool, wrongChecksum);
    QFETCH(QString, fault);
    QFETCH(PromptButton, answer);
    ScriptedPrompt prompt;
    CommandsRig rig;
    VirtualController::Transmission t;
    t.length = length;
    t.wrongChecksum = wrongChecksum;
    // A faulty block still completes the read; the fault only shows on the next send.
    QVERIFY(rig.readBlock(t));
    prompt.clear();
    // An answer is scripted only when a question is expected; the whole-block row must ask
    // nothing.
    if (!fault.isEmpty())
        prompt.answerWith(answer);
    // The send goes ahead with no fault, or with a fault answered Yes; for example "36 bytes, No"
    // gives sends = false.
    const bool sends = fault.isEmpty() || answer == PromptButton::Yes;
    QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
    QCOMPARE(rig.commands.SendClicked() == ControllerCommands::Start::Started, sends);
    if (fault.isEmpty()) {
        QCOMPARE(prompt.count(), 0);
    } else {
        QCOMPARE(prompt.count(), 1);
        QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
        QVERIFY2(prompt.lastText().contains(fault), qPrintable(prompt.lastText()));
        // The question is a warning with Yes and No buttons.
        QCOMPARE(prompt.asked().first().buttons, PromptButton::Yes | PromptButton::No);
    }
    if (sends) {
        QVERIFY(finished.wait(10000));
        QVERIFY(finished.first().at(0).toBool());
    } else {
        // A refused send leaves no bytes sent, no frame at the controller, and the link idle with
        // its data.
        QCOMPARE(rig.commands.Transmitter().SentCount(), -1); // not a byte went out
        QCOMPARE(rig.controller.FramesReceived(), 0);
        QCOMPARE(rig.commands.State(), LinkState::IdleWithData);
    }
}

void TestControllerCommands::failedWriteIsNoSuccess_data()
{
    QTest::addColumn<bool>("vanishes"); // the controller is pulled while the frame goes out
    QTest::addColumn<QString>("status");
    QTest::newRow("completed") << false << "Send data ready!";
    QTest::newRow("controller pulled") << true << "Sending data failed!";
}

// A write that fails says so in the status bar, is logged marked as failed, and leaves the
// reference where it was; a completed one is logged unmarked and becomes the reference.
void TestControllerCommands::failedWriteIsNoSuccess()
{
    QFETCH(bool, vanishes);
    QFETCH(QString, status);
    ScriptedPrompt prompt;
    CommandsRig rig;
    const QString database = rig.folder.file(QStringLiteral("DataQ2.db"));
    // A fresh log database in the temp folder; with Log set the write is logged, so the second
    // WriteFinished argument turns true.
    QVERIFY(makeDatabase(database));
    TDbConnection log;
    QVERIFY(OpenDatabase(log, database));
    rig.setup.Log = &log;
    QVERIFY(rig.readBlock());
    rig.setup.data().Fixed.BrakeMax = 70;
    // In the failing row the controller drops off after its first bytes.
    if (vanishes)
        rig.vanishDuringWrite();
    QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Started);
    QVERIFY(finished.wait(10000));
    // Reset before log goes out of scope, since log is destroyed before the rig.
    rig.setup.Log = nullptr;
    QCOMPARE(finished.first().at(0).toBool(), !vanishes);
    QVERIFY(finished.first().at(1).toBool());
    QCOMPARE(rig.view.status, QStringLiteral("<B><FONT color=\"#FF0000\">") + status +
                                  QStringLiteral("</FONT></B>"));
    // Exactly one row is logged in both cases; it holds the value sent (BrakeMax 70), and
    // WriteFailed is 1 only when the controller vanished.
    QSqlQuery row(log.database());
    QVERIFY(row.exec(QStringLiteral("SELECT WriteFailed, BrakeMax FROM tQuorix_Q2")));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toInt(), vanishes ? 1 : 0);
    QCOMPARE(row.value(1).toInt(), 70);
    QVERIFY(!row.next());
    // A failed write keeps the reference at the value read (60); a completed one moves it to 70.
    // The edited value stays 70 either way.
    QCOMPARE(rig.setup.data().ReferenceFixed.BrakeMax, quint8(vanishes ? 60 : 70));
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(70));
}

void TestControllerCommands::backupsNeverShareAFile_data()
{
    // Every save uses the same moment, so a name built from the time alone would be the same for
    // all of them.
    QTest::addColumn<QStringList>("cars"); // one backup per car, all at the same moment
    QTest::addColumn<bool>("nameTaken");   // another process claimed the first name already
    QTest::newRow("two cars") << QStringList{"Buggy", "Truggy"} << false;
    QTest::newRow("same car three times") << QStringList{"Buggy", "Buggy", "Buggy"} << false;
    QTest::newRow("no car") << QStringList{"", ""} << false;
    // A file already sits in the backup folder; the saves must leave it as it was.
    QTest::newRow("name taken elsewhere") << QStringList{"Buggy"} << true;
}

// Writes that start at once each keep their own backup: none replaces another, each holds its
// own controller's settings, and the newest comes first.
void TestControllerCommands::backupsNeverShareAFile()
{
    QFETCH(QStringList, cars);
    QFETCH(bool, nameTaken);
    TempFolder folder;
    const SetupBackups backups(folder.path());
    const QDateTime now(QDate(2026, 5, 1), QTime(14, 30, 5, 250));
    QString foreign;
    if (nameTaken) {
        QVERIFY(QDir().mkpath(backups.folder()));
        foreign = folder.write(QStringLiteral("Backups/2026-05-01_14-30-05-250-01_Buggy.qd2"),
                               "another process's backup");
    }
    QStringList paths;
    for (const QString &car : cars) {
        TObject_Quorix block;
        block.Reset();
        block.AddInfo.Car = car;
        // Marks each block by its order: the first saved gets 10, the second 11.
        block.Fixed.StartAmp = quint8(paths.size() + 10);
        QString path;
        QString error;
        QVERIFY2(backups.Save(block, now, path, error), qPrintable(error));
        QVERIFY(!paths.contains(path));
        // Prepended, so paths lists the newest backup first, as List() is expected to.
        paths.prepend(path);
    }
    // paths[i] is the backup saved (i+1)-th from last; with three Buggy saves, paths[0] holds
    // StartAmp 12.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        TObject_Quorix loaded;
        QVERIFY(LoadSettingsFile(loaded, paths.at(i)));
        QCOMPARE(loaded.AddInfo.Car, cars.at(cars.size() - 1 - i));
        QCOMPARE(int(loaded.Fixed.StartAmp), int(cars.size() - 1 - i + 10));
    }
    if (nameTaken) {
        QFile kept(foreign);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("another process's backup"));
        // The older file comes after every new backup in the listing.
        paths.append(foreign);
    }
    QCOMPARE(backups.List(), paths);
}

void TestControllerCommands::backupsFollowTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    // Each row gives the mask and the modes it should produce: 022 gives 0644 and 0755, 077 gives
    // 0600 and 0700.
    QTest::newRow("umask 022") << 022 << 0644 << 0755;
    QTest::newRow("umask 077") << 077 << 0600 << 0700;
}

// A backup holds the controller's settings: it is made as the user's other files are.
void TestControllerCommands::backupsFollowTheUmask()
{
    QFETCH(int, mask);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    TempFolder folder;
    const SetupBackups backups(folder.path());
    TObject_Quorix block;
    block.Reset();
    QString path;
    QString error;
    // The umask is process-wide, so it is set only around Save and put back at once, before any
    // check can fail.
    const mode_t old = ::umask(mode_t(mask));
    const bool saved = backups.Save(block, QDateTime::currentDateTime(), path, error);
    ::umask(old);
    QVERIFY2(saved, qPrintable(error));
    // Returns the permission bits as an octal string, dropping the file type bits; a failed stat
    // gives an empty string, which no expected mode matches.
    const auto modeOf = [](const QString &name) {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(name).constData(), &info) == 0
                   ? QString::number(info.st_mode & 07777, 8)
                   : QString();
    };
    QCOMPARE(modeOf(path), QString::number(fileMode, 8));
    QCOMPARE(modeOf(backups.folder()), QString::number(folderMode, 8));
}

void TestControllerCommands::readsKeepRuns_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("wrongChecksum");
    QTest::addColumn<bool>("recording"); // the program setting
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("runs");
    // The same block read twice keeps one run; a wrong checksum, a 43-byte block or recording off
    // keep none.
    QTest::newRow("whole block") << 77 << false << true << 1 << 1;
    QTest::newRow("same block read twice") << 77 << false << true << 2 << 1;
    QTest::newRow("wrong checksum") << 77 << true << true << 1 << 0;
    QTest::newRow("short block") << 43 << false << true << 1 << 0;
    QTest::newRow("recording off") << 77 << false << false << 1 << 0;
}

// A read whose block can be trusted keeps the run's drive data, once per distinct block.
void TestControllerCommands::readsKeepRuns()
{
    QFETCH(int, length);
    QFETCH(bool, wrongChecksum);
    QFETCH(bool, recording);
    QFETCH(int, reads);
    QFETCH(int, runs);
    ScriptedPrompt prompt;
    CommandsRig rig;
    const QString path = rig.folder.file(QStringLiteral("DataQ2.db"));
    QVERIFY(CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false));
    TDbConnection log;
    QVERIFY(OpenDatabase(log, path));
    rig.setup.Log = &log;
    // The program setting that switches run recording on or off.
    rig.setup.Settings.RecordRuns = recording;
    VirtualController::Transmission t;
    t.length = length;
    t.wrongChecksum = wrongChecksum;
    for (int i = 0; i < reads; ++i)
        QVERIFY(rig.readBlock(t));
    const QList<TRunRecord> kept = QueryRuns(log);
    QCOMPARE(kept.size(), runs);
    QCOMPARE(rig.view.runsKept, runs);
    // The kept run holds the block exactly as the controller sent it.
    if (runs > 0)
        QCOMPARE(kept.first().block, rig.controller.Block());
    rig.setup.Log = nullptr;
}

void TestControllerCommands::failedWriteOffersTheNextSteps_data()
{
    QTest::addColumn<QString>("language");
    // Choices are 0 read again, 1 restore backup, 2 close; -1 closes the box without a choice.
    QTest::addColumn<int>("choice"); // -1: the box is closed
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("lines"); // the box's first lines
    const QStringList english{"Data could not write!",
                              "Cause: the adapter is gone (pulled out or its connection lost)."};
    const QStringList german{"Daten konnten nicht geschrieben werden!",
                             "Ursache: Der Adapter ist nicht mehr da (abgezogen oder Verbindung "
                             "verloren)."};
    const QStringList englishChoices{"Read again", "Restore backup", "Close"};
    QTest::newRow("closed") << "E" << -1 << englishChoices << english;
    QTest::newRow("German") << "D" << -1
                            << QStringList{"Erneut lesen", "Sicherung zurückspielen", "Schließen"}
                            << german;
    QTest::newRow("read again") << "E" << 0 << englishChoices << english;
    QTest::newRow("restore backup") << "E" << 1 << englishChoices << english;
}

// A write cut short tells why, what the controller may hold now and what to do, and the
// buttons do it: read again, or put back the backup made before this write.
void TestControllerCommands::failedWriteOffersTheNextSteps()
{
    QFETCH(QString, language);
    QFETCH(int, choice);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, lines);
    ScriptedPrompt prompt;
    CommandsRig rig;
    // Gives the commands a backup folder, so the write makes a backup the failure box can name.
    FilesOnRig files(rig);
    QVERIFY(rig.readBlock());
    // Switched after the read, so the read's own messages do not depend on the row's language.
    Language::setLetter(language);
    editBrakeMax(rig.setup, 70);
    // An empty name cancels any save dialog that comes up.
    files.dialogs.name.clear();
    rig.vanishDuringWrite();
    // chooseWith picks a button in a box with choices; answerWith answers the plain Yes/No
    // question that both steps ask first.
    if (choice >= 0)
        prompt.chooseWith(choice);
    // Both steps replace the edits that did not go out: the save question comes first.
    if (choice == 0 || choice == 1)
        prompt.answerWith(PromptButton::No);
    QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
    QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Started);
    QVERIFY(finished.wait(10000));
    QVERIFY(!finished.first().at(0).toBool());

    // The failure box is the first question offering choices; other questions in this test are
    // plain.
    const auto box =
        std::find_if(prompt.asked().cbegin(), prompt.asked().cend(),
                     [](const ScriptedPrompt::Asked &a) { return !a.choices.isEmpty(); });
    QVERIFY(box != prompt.asked().cend());
    QCOMPARE(box->kind, PromptKind::Error);
    QCOMPARE(box->choices, choices);
    // Only the box's first two lines are compared; the rest are checked by content below.
    QCOMPARE(box->text.split(QLatin1Char('\n')).mid(0, 2), lines);
    // Bytes went out before the adapter went: the controller may hold a part of the frame.
    QVERIFY2(box->text.contains(language == "D" ? "teilweise geschriebene" : "partly written"),
             qPrintable(box->text));
    // The backup is named; restoring it keeps a new one before its own write.
    QVERIFY2(box->text.contains(files.backups.folder()), qPrintable(box->text));
    // Nothing else was said about the failure: one box.
    QCOMPARE(std::count_if(prompt.asked().cbegin(), prompt.asked().cend(),
                           [](const ScriptedPrompt::Asked &a) {
                               return a.text.startsWith("Data could not write") ||
                                      a.text.startsWith("Daten konnten nicht");
                           }),
             1);

    const QString portGone = QStringLiteral("COM%1 port not available at the moment").arg(rig.port);
    switch (choice) {
    case 0:
        // The read starts, and finds the adapter gone.
        QVERIFY2(prompt.lastText().startsWith(portGone), qPrintable(prompt.lastText()));
        // Reading again finds the port gone, so nothing is read and the edited 70 stays.
        QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(70));
        break;
    case 1:
        // The backup holds what the controller had; it is loaded to be sent again (the
        // adapter being gone, the send stops at the port).
        QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(60));
        QVERIFY(rig.setup.CurrentFileName.isEmpty());
        QVERIFY(prompt.lastText().startsWith(portGone));
        break;
    default:
        QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(70));
        // Closing the box leaves the edit in place and the link idle.
        QCOMPARE(rig.commands.State(), LinkState::Idle);
        break;
    }
}

void TestControllerCommands::closingWithUnsavedEditsAsksOnce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("writeBrokeOff"); // a write after the edit failed half-way
    QTest::addColumn<int>("choice");         // -1: the box is closed
    QTest::addColumn<QString>("saveAs");     // what the save dialog answers
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("question");
    const QString english = "The changes are not saved.\nThey were not sent to the "
                            "controller.\n\nSave them before closing?";
    // Without edits the plain close question is asked, answered Yes here.
    QTest::newRow("nothing unsaved") << "E" << false << false << -1 << "" << true
                                     << "Do you really want to close the application?";
    QTest::newRow("nothing unsaved, German") << "D" << false << false << -1 << "" << true
                                             << "Wollen Sie die Anwendung wirklich schließen?";
    QTest::newRow("save") << "E" << true << false << 0 << "kept.qd2" << true << english;
    // Save chosen, but the dialog returns no name: no file is written and the close is refused.
    QTest::newRow("save, dialog cancelled") << "E" << true << false << 0 << "" << false << english;
    QTest::newRow("discard") << "E" << true << false << 1 << "" << true << english;
    QTest::newRow("cancel") << "E" << true << false << 2 << "" << false << english;
    // With edits and no choice scripted the box is closed, which also refuses the close.
    QTest::newRow("box closed") << "E" << true << false << -1 << "" << false << english;
    QTest::newRow("German") << "D" << true << false << 1 << "" << true
                            << "Die Änderungen sind nicht gespeichert.\nSie wurden nicht an den "
                               "Regler gesendet.\n\nVor dem Schließen speichern?";
    // After a write broke off, the question says the controller may hold part of the changes.
    QTest::newRow("write broke off")
        << "E" << true << true << 1 << "" << true
        << "The changes are not saved.\nThey are not fully in the controller: the last write "
           "broke off, the controller may hold part of them.\n\nSave them before closing?";
}

// Closing asks one question: with unsaved edits whether to keep them (and whether the
// controller has them), else the known close question.
void TestControllerCommands::closingWithUnsavedEditsAsksOnce()
{
    QFETCH(QString, language);
    QFETCH(bool, edited);
    QFETCH(bool, writeBrokeOff);
    QFETCH(int, choice);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(QString, question);
    ScriptedPrompt prompt;
    CommandsRig rig;
    FilesOnRig files(rig);
    // Closing writes the program settings into their file.
    rig.folder.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\nLanguage=E\r\n");
    QCOMPARE(rig.folder.file(QStringLiteral("ZQ Tool.ini")), rig.config.settingsPath());
    QVERIFY(rig.readBlock());
    Language::setLetter(language);
    if (edited)
        editBrakeMax(rig.setup, 70);
    if (writeBrokeOff) {
        rig.vanishDuringWrite();
        QSignalSpy finished(&rig.commands, &ControllerCommands::WriteFinished);
        QCOMPARE(rig.commands.SendClicked(), ControllerCommands::Start::Started);
        QVERIFY(finished.wait(10000));
    }
    // Cleared so that the single question counted below is the close question.
    prompt.clear();
    // An empty saveAs leaves the dialog name empty, which cancels the dialog.
    files.dialogs.name = saveAs.isEmpty() ? QString() : rig.folder.file(saveAs);
    if (choice >= 0)
        prompt.chooseWith(choice);
    else if (!edited)
        prompt.answerWith(PromptButton::Yes);
    QCOMPARE(rig.commands.CloseRequested(), closes);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().text, question);
    // Only the unsaved-edits question offers choices, in the current language.
    QCOMPARE(prompt.asked().first().choices.isEmpty(), !edited);
    if (edited)
        QCOMPARE(prompt.asked().first().choices,
                 language == "D" ? QStringList({"Speichern", "Verwerfen", "Abbrechen"})
                                 : QStringList({"Save", "Discard", "Cancel"}));
    // The save dialog opens only for the Save choice, and the file exists only when the dialog
    // answered a name.
    QCOMPARE(files.dialogs.asked, choice == 0 ? 1 : 0);
    QCOMPARE(QFile::exists(rig.folder.file(QStringLiteral("kept.qd2"))), !saveAs.isEmpty());
}

// Runs the tests without a GUI; the moc include is needed because the Q_OBJECT class is declared
// in this file.
QTEST_GUILESS_MAIN(TestControllerCommands)
#include "tst_controllercommands.moc"
