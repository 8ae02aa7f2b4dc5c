/*
 * Runs the zqpyrant program's write, read and restore commands against a VirtualController the
 * test opens itself, then checks the frames that controller receives, the block it ends with, the
 * JSON on standard output, the warnings on standard error and the rows of a SQLite log.
 * initTestCase copies the program into a temporary folder beside a freshly made DataQ2.db and
 * opens the controller, and init resets the controller's block before each test function. Each
 * test runs the program through write or runAgainstController, which put --timeout and --device
 * right after the command, let the controller send its transmission once the program reads, and
 * gather exit code and output into a Result. logRows counts log rows before and after a run, so a
 * test can tell whether that write was recorded.
 */
#include "link/controllerblock.h"
#include "link/virtualcontroller.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "processwatch.h"
#include "sampleblock.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// Block byte positions of a 77-byte block.
constexpr int kAmpLimit = 0;
constexpr int kTurbo = 1;
constexpr int kStartAmp = 4;
// FullThrottle spans two bytes, high byte first, so the tests read it as high * 256 + low;
// NeutralPoint is read the same way from kNeutralPointHigh and the byte after it.
constexpr int kFullThrottleHigh = 19;
constexpr int kFullThrottleLow = 20;
constexpr int kNeutralPointHigh = 21;
constexpr int kVoltageCutOff = 27;
constexpr int kControllerMode = 26;

// Holds the exit code and decoded output of one program run; exitCode stays -1 when the run had to
// be killed or did not exit normally.
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
    // Parses standard output as one JSON object; output that is no object gives an empty object,
    // so value() lookups yield undefined values and the comparisons fail rather than crash.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

} // namespace

// zqpyrant write against a controller of the test's own, so the test sees the frame on the
// wire and the controller's values afterwards.
class TestCliWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void frameOfTheControllerJustRead_data();
    void frameOfTheControllerJustRead();
    void fileGoesOnTopOfTheControllersValues();
    void valuesOutsideTheirRanges_data();
    void valuesOutsideTheirRanges();
    void valuesBeyondTheirFields_data();
    void valuesBeyondTheirFields();
    void optionBytesAndTimingGoOutAsTheyStand_data();
    void optionBytesAndTimingGoOutAsTheyStand();
    void valuesThatAreNoNumbersKeepTheControllers_data();
    void valuesThatAreNoNumbersKeepTheControllers();
    void badBlockWritesNothing_data();
    void badBlockWritesNothing();
    void badBlockReadSavesNothing_data();
    void badBlockReadSavesNothing();
    void writeThatIsNotLoggedSaysSo();
    void backupOfEveryWriteIsRestored();
    void restorePutsBackTheControllersOwnBytes();
    void backupThatCannotBeWrittenStopsTheWrite();
    void writeProtectedLogIsNamedFirst_data();
    void writeProtectedLogIsNamedFirst();

private:
    // Runs zqpyrant write for file; the controller sends t once zqpyrant waits for it.
    Result write(const QString &program, const QString &file, const QStringList &options = {},
                 const VirtualController::Transmission &t = {});
    // Runs zqpyrant COMMAND --timeout 15 --device ... followed by the rest of arguments.
    Result runAgainstController(const QString &program, const QStringList &arguments,
                                const VirtualController::Transmission &t = {});
    // Returns the number of rows in the log table, or -1 when the database cannot be opened or the
    // count cannot be read.
    int logRows() const;

    TempFolder m_folder;
    QString m_program;
    // One controller serves every test; init resets its block, but its frame count carries over,
    // so tests compare against counts taken at their own start.
    VirtualController m_controller;
    bool m_asOrdinaryUser = false; // zqpyrant runs as "nobody" when the test is root
};

// The copy runs from the temporary folder next to DataQ2.db; tests that need a missing or
// protected log copy the program into folders of their own instead.
void TestCliWrite::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_program = m_folder.file(QStringLiteral("zqpyrant"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/zqpyrant"), m_program));
    QVERIFY(makeDatabase(m_folder.file(QStringLiteral("DataQ2.db"))));
    QVERIFY(m_controller.Open());
}

// Every test function and data row starts from the mid-range block, so values written by an
// earlier test never reach a later comparison.
void TestCliWrite::init()
{
    m_controller.SetBlock(midRangeControllerBlock());
}

// Builds write --json OPTIONS FILE; runAgainstController then adds the timeout and device after
// the command, giving for example write --timeout 15 --device PATH --json --strict FILE.
Result TestCliWrite::write(const QString &program, const QString &file, const QStringList &options,
                           const VirtualController::Transmission &t)
{
    return runAgainstController(program,
                                QStringList{QStringLiteral("write"), QStringLiteral("--json")} +
                                    options + QStringList{file},
                                t);
}

Result TestCliWrite::runAgainstController(const QString &program, const QStringList &arguments,
                                          const VirtualController::Transmission &t)
{
    QProcess process;
    // The spy exists before start, so a process that ends while waitUntilReading blocks is still
    // counted below instead of being waited for in vain.
    QSignalSpy finished(&process, &QProcess::finished);
    if (m_asOrdinaryUser)
        startAsOrdinaryUser(process);
    // arguments.mid(0, 1) is the command and mid(1) the rest, so the controller's options always
    // follow the command name whatever the caller passes.
    process.start(program, arguments.mid(0, 1) +
                               QStringList{QStringLiteral("--timeout"), QStringLiteral("15"),
                                           QStringLiteral("--device"), m_controller.DevicePath()} +
                               arguments.mid(1));
    // Closing standard input at once means the program can never block waiting for input from the
    // test.
    process.closeWriteChannel();
    // The transmission goes out only once waitUntilReading reports that the program reads the
    // device; otherwise nothing is sent and the program runs into its own 15 second timeout.
    if (waitUntilReading(process, m_controller.DevicePath(), 30000))
        m_controller.Send(t);
    Result result;
    // A hung process is killed after 30 s and the Result comes back with exitCode -1 and empty
    // output, which fails every test that expects success.
    if (!finished.count() && !finished.wait(30000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // The controller takes a frame once its silence has passed.
    if (!QTest::qWaitFor([this] { return !m_controller.FrameArriving(); }, 5000))
        qWarning("the controller's frame did not end");
    // A crash gives -1, so whatever exit code a crashed process reports can never pass for 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

int TestCliWrite::logRows() const
{
    int rows = -1;
    {
        // The connection gets its own name inside an inner scope so that db and query are
        // destroyed before removeDatabase; Qt warns about a connection still in use otherwise.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(m_folder.file(QStringLiteral("DataQ2.db")));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM tQuorix_Q2"), db);
            if (query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    return rows;
}

// Firmware numbers are in tenths: the .qd2 row names firmware 72, that is 7.2, and only that row
// must bring the warning, while the .sct row carries no firmware at all.
void TestCliWrite::frameOfTheControllerJustRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("firmwareWarning");
    QTest::newRow(".sct (no firmware)")
        << QByteArray("StartAmp=90\r\nTurbo=4\r\n") << ".sct" << false;
    QTest::newRow(".qd2 saved from 7.2")
        << QByteArray(
               "[QuorixData]\r\nStartAmp=90\r\nTurbo=4\r\n[QuorixDataAdv]\r\nFirmware=72\r\n")
        << ".qd2" << true;
}

void TestCliWrite::frameOfTheControllerJustRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, extension);
    QFETCH(bool, firmwareWarning);
    // Frame and row counts are taken first because both the controller and the log persist from
    // earlier tests.
    const int framesBefore = m_controller.FramesReceived();
    const int rowsBefore = logRows();
    const Result result =
        write(m_program, m_folder.write(QStringLiteral("setup") + extension, content));
    QCOMPARE(result.exitCode, 0);
    // Exactly one more frame: the write goes out once, not repeated.
    QCOMPARE(m_controller.FramesReceived(), framesBefore + 1);
    // A 10.0 controller takes only a frame with its checksum.
    QCOMPARE(m_controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);
    QCOMPARE(quint8(m_controller.Block().at(kStartAmp)), quint8(90));
    QCOMPARE(quint8(m_controller.Block().at(kTurbo)), quint8(4));
    // The JSON names the controller's firmware, 100 for the mid-range block, not the 72 the file
    // was saved from.
    QCOMPARE(result.json().value(QStringLiteral("firmware")).toInt(), 100);
    QCOMPARE(result.err.contains(QStringLiteral("saved from firmware 7.2")), firmwareWarning);
    // A successful write adds exactly one row to the log.
    QCOMPARE(logRows(), rowsBefore + 1);
}

void TestCliWrite::fileGoesOnTopOfTheControllersValues()
{
    const QByteArray before = m_controller.Block();
    const Result result =
        write(m_program, m_folder.write(QStringLiteral("two.sct"), "StartAmp=90\r\nTurbo=4\r\n"));
    QCOMPARE(result.exitCode, 0);
    const QByteArray after = m_controller.Block();
    // The file sets only StartAmp and Turbo, so these six positions must keep the controller's
    // bytes; this shows the file is laid over the block just read, not over defaults.
    for (const int position : {kAmpLimit, kFullThrottleHigh, kFullThrottleLow, kNeutralPointHigh,
                               kVoltageCutOff, kControllerMode})
        QCOMPARE(quint8(after.at(position)), quint8(before.at(position)));
    QCOMPARE(quint8(after.at(kStartAmp)), quint8(90));
}

void TestCliWrite::valuesOutsideTheirRanges_data()
{
    QTest::addColumn<bool>("strict");
    QTest::newRow("brought to the limits") << false;
    QTest::newRow("--strict refuses") << true;
}

void TestCliWrite::valuesOutsideTheirRanges()
{
    QFETCH(bool, strict);
    const QByteArray before = m_controller.Block();
    const int framesBefore = m_controller.FramesReceived();
    const QString file =
        m_folder.write(QStringLiteral("wild.qd2"), "[QuorixData]\r\nAmpLimit=255\r\nSoftgas=0\r\n"
                                                   "[QuorixDataAdv]\r\nFullThrottle=65535\r\n"
                                                   "NeutralPoint=0\r\nMaxTiming=200\r\n");
    const Result result =
        write(m_program, file, strict ? QStringList{QStringLiteral("--strict")} : QStringList{});
    if (strict) {
        // With --strict the program exits 1 before sending anything: no frame arrives and the
        // block stays byte for byte the same.
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("nothing was written")),
                 qPrintable(result.err));
        QCOMPARE(m_controller.FramesReceived(), framesBefore);
        QCOMPARE(m_controller.Block(), before);
        return;
    }
    QCOMPARE(result.exitCode, 0);
    const QByteArray after = m_controller.Block();
    // Values go out at the nearest limit: AmpLimit 255 as 250, FullThrottle 65535 as 33000 and
    // NeutralPoint 0 as 10000.
    QCOMPARE(quint8(after.at(kAmpLimit)), quint8(250));
    QCOMPARE(quint8(after.at(kFullThrottleHigh)) * 256 + quint8(after.at(kFullThrottleLow)), 33000);
    QCOMPARE(quint8(after.at(kNeutralPointHigh)) * 256 + quint8(after.at(kNeutralPointHigh + 1)),
             10000);
    const QJsonArray adjusted = result.json().value(QStringLiteral("adjusted")).toArray();
    // Each of the five keys appears in adjusted as an object of key, the file's number and the
    // number sent, for example MaxTiming 200 sent as 60.
    QCOMPARE(adjusted.size(), 5);
    QVERIFY(adjusted.contains(QJsonObject{{QStringLiteral("key"), QStringLiteral("MaxTiming")},
                                          {QStringLiteral("file"), 200},
                                          {QStringLiteral("sent"), 60}}));
    QVERIFY(result.err.contains(QStringLiteral("FullThrottle 65535 is outside its range")));
}

void TestCliWrite::valuesBeyondTheirFields_data()
{
    // Builds one adjusted entry in the form the program prints it, so rows can list expected
    // entries compactly.
    const auto entry = [](const char *key, int file, int sent) {
        return QJsonObject{{QStringLiteral("key"), QLatin1String(key)},
                           {QStringLiteral("file"), file},
                           {QStringLiteral("sent"), sent}};
    };
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QJsonArray>("adjusted");
    QTest::addColumn<int>("ampLimit"); // as sent, -1 when nothing is sent
    // Like ampLimit, -1 skips the two-byte check for rows whose file leaves FullThrottle alone.
    QTest::addColumn<int>("fullThrottle");
    QTest::newRow("one-byte fields")
        << QByteArray("[QuorixData]\r\nAmpLimit=300\r\nStartAmp=-5\r\n"
                      "[QuorixDataAdv]\r\nMaxTiming=999\r\n")
        << false
        << QJsonArray{entry("Start Amp", -5, 0), entry("AMP Limit", 300, 250),
                      entry("MaxTiming", 999, 60)}
        << 250 << -1;
    // Keeping only the low bits would send 256 & 0xFF = 0; the expected 250 shows the upper limit
    // is used instead.
    QTest::newRow("256 is not 0") << QByteArray("[QuorixData]\r\nAmpLimit=256\r\n") << false
                                  << QJsonArray{entry("AMP Limit", 256, 250)} << 250 << -1;
    // 70000 does not fit in 16 bits; its low bits would be 70000 - 65536 = 4464, but 33000, the
    // field's limit, is expected.
    QTest::newRow("two-byte field")
        << QByteArray("[QuorixDataAdv]\r\nFullThrottle=70000\r\n") << false
        << QJsonArray{entry("FullThrottle", 70000, 33000)} << -1 << 33000;
    QTest::newRow("--strict refuses")
        << QByteArray("[QuorixData]\r\nAmpLimit=300\r\n") << true << QJsonArray{} << -1 << -1;
}

// A number a field cannot hold goes out at its nearest limit, never as its low bits, and is
// listed as adjusted from the file's number.
void TestCliWrite::valuesBeyondTheirFields()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, strict);
    QFETCH(QJsonArray, adjusted);
    QFETCH(int, ampLimit);
    QFETCH(int, fullThrottle);
    const QByteArray before = m_controller.Block();
    const int framesBefore = m_controller.FramesReceived();
    const Result result = write(m_program, m_folder.write(QStringLiteral("beyond.qd2"), content),
                                strict ? QStringList{QStringLiteral("--strict")} : QStringList{});
    // The refusal names the first value that is out of range, and nothing reaches the controller.
    if (strict) {
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("AMP Limit 300 is outside its range")),
                 qPrintable(result.err));
        QCOMPARE(m_controller.FramesReceived(), framesBefore);
        QCOMPARE(m_controller.Block(), before);
        return;
    }
    QCOMPARE(result.exitCode, 0);
    // The list of adjusted values is compared as a whole, so an extra entry or a different order
    // fails.
    QCOMPARE(result.json().value(QStringLiteral("adjusted")).toArray(), adjusted);
    const QByteArray after = m_controller.Block();
    if (ampLimit >= 0)
        QCOMPARE(int(quint8(after.at(kAmpLimit))), ampLimit);
    if (fullThrottle >= 0)
        QCOMPARE(quint8(after.at(kFullThrottleHigh)) * 256 + quint8(after.at(kFullThrottleLow)),
                 fullThrottle);
}

void TestCliWrite::optionBytesAndTimingGoOutAsTheyStand_data()
{
    // No range describes a set of option bits or a timing code: the window keeps such a
    // byte, and so does write.
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("frameLength"); // start byte, data bytes, checksum
    // With firmware 100 the frame is 57 bytes, that is 1 start byte, 55 data bytes and 1 checksum
    // byte, and Reserved2 sits at position 31.
    QTest::newRow("Reserved2 255")
        << 100 << QByteArray("[QuorixDataAdv]\r\nReserved2=255\r\n") << 31 << 255 << 57;
    // At firmware 72 the frame is only 32 bytes, 30 of them data, and Reserved1 sits at position
    // 17.
    QTest::newRow("Reserved1 255 at 7.2, no extended values")
        << 72 << QByteArray("[QuorixDataAdv]\r\nReserved1=255\r\n") << 17 << 255 << 32;
    // The byte expected at position 15 is 2 * 8 + 5 = 21, not the file's bare 5.
    QTest::newRow("Timing 5 below 9.0")
        << 80 << QByteArray("[QuorixData]\r\nTiming=5\r\n") << 15 << (2 * 8 + 5) << 32;
}

void TestCliWrite::optionBytesAndTimingGoOutAsTheyStand()
{
    QFETCH(int, firmware);
    QFETCH(QByteArray, content);
    QFETCH(int, position);
    // The block is rebuilt for the row's firmware, replacing the default one set by init, because
    // frame length and positions depend on it.
    m_controller.SetBlock(midRangeControllerBlock(firmware));
    const Result result = write(m_program, m_folder.write(QStringLiteral("bits.qd2"), content));
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // None of these bytes counts as out of range, so the adjusted list must be empty.
    QCOMPARE(result.json().value(QStringLiteral("adjusted")).toArray(), QJsonArray{});
    QTEST(int(quint8(m_controller.Block().at(position))), "sent");
    QTEST(int(m_controller.LastFrame().size()), "frameLength");
}

void TestCliWrite::valuesThatAreNoNumbersKeepTheControllers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << QByteArray("StartAmp=abc") << "StartAmp"
                             << "abc";
    QTest::newRow("trailing letters") << QByteArray("StartAmp=5X") << "StartAmp"
                                      << "5X";
    QTest::newRow("empty") << QByteArray("StartAmp=") << "StartAmp"
                           << "";
    // Twenty nines exceed even the largest unsigned 64-bit number, about 1.8e19, so the text
    // cannot be read as a number.
    QTest::newRow("too long") << QByteArray("StartAmp=99999999999999999999") << "StartAmp"
                              << "99999999999999999999";
}

// A text no number can be read from changes nothing in the controller and is named as the
// other commands name it.
void TestCliWrite::valuesThatAreNoNumbersKeepTheControllers()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QByteArray before = m_controller.Block();
    const QString file =
        m_folder.write(QStringLiteral("unread.qd2"), "[QuorixData]\r\nTurbo=4\r\n" + line + "\r\n");
    const Result result = write(m_program, file);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(m_controller.Block().at(kStartAmp), before.at(kStartAmp));
    // The warning names the file, the key, the unread text and the number taken, which is the
    // controller's own StartAmp byte; the same text must appear with the program's prefix on
    // standard error and in the JSON warnings.
    const QString warning = QStringLiteral("%1: %2 \"%3\" is not a readable number; %4 is taken")
                                .arg(file, key, text)
                                .arg(quint8(before.at(kStartAmp)));
    QVERIFY2(result.err.contains(QStringLiteral("zqpyrant: warning: ") + warning),
             qPrintable(result.err));
    QVERIFY(result.json().value(QStringLiteral("warnings")).toArray().contains(warning));
}

void TestCliWrite::badBlockReadSavesNothing_data()
{
    QTest::addColumn<bool>("wrongChecksum");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("reason"); // empty: read and saved
    // An empty reason marks rows where the read succeeds and the file is saved; the 40-byte row
    // with --force is saved despite the short block.
    QTest::newRow("whole block") << false << 77 << false << "";
    QTest::newRow("wrong checksum") << true << 77 << false << "77 bytes, checksum bad";
    QTest::newRow("40 of 77 bytes") << false << 40 << false << "40 bytes";
    QTest::newRow("40 of 77 bytes, --force") << false << 40 << true << "";
}

// A read of a damaged block fails and saves nothing, unless --force.
void TestCliWrite::badBlockReadSavesNothing()
{
    QFETCH(bool, wrongChecksum);
    QFETCH(int, length);
    QFETCH(bool, force);
    QFETCH(QString, reason);
    VirtualController::Transmission t;
    t.wrongChecksum = wrongChecksum;
    t.length = length;
    const QString out = m_folder.file(QStringLiteral("bad-read.qd2"));
    // Removing any earlier output means the existence check reflects this run alone.
    QFile::remove(out);
    QStringList arguments{QStringLiteral("read"), QStringLiteral("--out"), out};
    if (force)
        arguments << QStringLiteral("--force");
    const Result result = runAgainstController(m_program, arguments, t);
    // Every row with a reason must fail with exit code 1; the others with 0.
    QCOMPARE(result.exitCode, reason.isEmpty() ? 0 : 1);
    QCOMPARE(QFile::exists(out), reason.isEmpty());
    if (!reason.isEmpty()) {
        QVERIFY2(result.err.contains(reason), qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("nothing was saved")), qPrintable(result.err));
        // A failed read prints nothing on standard output.
        QVERIFY(result.out.isEmpty());
    }
}

void TestCliWrite::badBlockWritesNothing_data()
{
    QTest::addColumn<bool>("wrongChecksum");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("reason");
    // The same damaged transmissions as the read test, now arriving while write is reading the
    // block.
    QTest::newRow("wrong checksum") << true << 77 << "77 bytes, checksum bad";
    QTest::newRow("40 of 77 bytes") << false << 40 << "40 bytes";
}

void TestCliWrite::badBlockWritesNothing()
{
    QFETCH(bool, wrongChecksum);
    QFETCH(int, length);
    QFETCH(QString, reason);
    VirtualController::Transmission t;
    t.wrongChecksum = wrongChecksum;
    t.length = length;
    const int framesBefore = m_controller.FramesReceived();
    const int rowsBefore = logRows();
    const QString file = m_folder.write(QStringLiteral("ok.sct"), "StartAmp=90\r\n");
    // Refused: no frame goes out and the log gains no row.
    const Result refused = write(m_program, file, {}, t);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(reason), qPrintable(refused.err));
    QCOMPARE(m_controller.FramesReceived(), framesBefore);
    QCOMPARE(logRows(), rowsBefore);

    // With --force the same damaged block is accepted; the count is still compared with the one
    // before both runs, so the refused run must have sent nothing.
    const Result forced = write(m_program, file, {QStringLiteral("--force")}, t);
    QCOMPARE(forced.exitCode, 0);
    QCOMPARE(m_controller.FramesReceived(), framesBefore + 1);
}

void TestCliWrite::writeThatIsNotLoggedSaysSo()
{
    // A program folder without its data log.
    TempFolder bare;
    // This copy has no DataQ2.db beside it, so no row can be recorded.
    const QString program = bare.file(QStringLiteral("zqpyrant"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/zqpyrant"), program));
    const int framesBefore = m_controller.FramesReceived();
    const Result result =
        write(program, m_folder.write(QStringLiteral("log.sct"), "StartAmp=91\r\n"));
    // Exit 3 marks a write that reached the controller but was not logged, apart from 0 for full
    // success and 1 for failure; the frame and the new StartAmp confirm it went out.
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(m_controller.FramesReceived(), framesBefore + 1);
    QCOMPARE(quint8(m_controller.Block().at(kStartAmp)), quint8(91));
    QCOMPARE(result.json().value(QStringLiteral("logged")), QJsonValue(false));
    QVERIFY2(result.err.contains(QStringLiteral("the controller was written")),
             qPrintable(result.err));
}

void TestCliWrite::backupOfEveryWriteIsRestored()
{
    const QByteArray before = m_controller.Block();
    const Result written =
        write(m_program, m_folder.write(QStringLiteral("heat.sct"), "StartAmp=95\r\nTurbo=7\r\n"));
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(quint8(m_controller.Block().at(kStartAmp)), quint8(95));
    // The JSON names the backup, which must lie in the Backups folder beside the program and exist
    // on disk.
    const QString backup = written.json().value(QStringLiteral("backup")).toString();
    QVERIFY2(backup.startsWith(m_folder.file(QStringLiteral("Backups/"))), qPrintable(backup));
    QVERIFY(QFile::exists(backup));

    // restore writes the newest backup through the same write.
    QProcess process;
    // The first send comes 400 ms after start and later ones every 2 s, so the controller answers
    // whenever restore reads, without waitUntilReading.
    QTimer sender;
    connect(&sender, &QTimer::timeout, this, [&] {
        sender.setInterval(2000);
        m_controller.Send();
    });
    sender.start(400);
    process.start(m_program,
                  {QStringLiteral("restore"), QStringLiteral("--device"), m_controller.DevicePath(),
                   QStringLiteral("--timeout"), QStringLiteral("15")});
    // The spy is made before control returns to the event loop, so the finished signal cannot be
    // missed.
    QSignalSpy finished(&process, &QProcess::finished);
    QVERIFY(finished.wait(30000));
    sender.stop();
    QSignalSpy frame(&m_controller, &VirtualController::FrameReceived);
    // The result of this wait is not checked; it only gives a frame still arriving time to be
    // taken before the block is compared.
    frame.wait(600);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // The restored block equals the one before the write, so StartAmp 95 and Turbo 7 were undone.
    QCOMPARE(m_controller.Block(), before);
}

void TestCliWrite::restorePutsBackTheControllersOwnBytes()
{
    // Bytes beyond what the window's bars offer: an option byte and a timing beyond its bar.
    TObject_Quorix own;
    // Reserved2 255 and MaxTiming 70 are set through the parameter table and encoded back into a
    // block the controller starts from.
    ControllerBlock::toData(midRangeControllerBlock(), own);
    own.ParamTable.SetValue(ParamId::Reserved2, 255);
    own.ParamTable.SetValue(ParamId::MaxTiming, 70);
    const QByteArray before = ControllerBlock::fromData(own);
    m_controller.SetBlock(before);
    const Result written = write(m_program, m_folder.write(QStringLiteral("tame.qd2"),
                                                           "[QuorixDataAdv]\r\nReserved2=1\r\n"
                                                           "MaxTiming=30\r\n"));
    QCOMPARE(written.exitCode, 0);
    // Position 31 holds Reserved2, so the file's 1 reached the controller.
    QCOMPARE(quint8(m_controller.Block().at(31)), quint8(1));

    const Result restored = runAgainstController(m_program, {QStringLiteral("restore")});
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    // restore sends the backed-up bytes as they were, so 255 and 70 come back unchanged rather
    // than brought within any range.
    QCOMPARE(m_controller.Block(), before);
}

void TestCliWrite::backupThatCannotBeWrittenStopsTheWrite()
{
    // A file stands where the folder of the backups would be made.
    TempFolder folder;
    const QString program = folder.file(QStringLiteral("zqpyrant"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/zqpyrant"), program));
    // A plain file named Backups stands where the backup folder would be made.
    folder.write(QStringLiteral("Backups"), "not a folder");
    const int framesBefore = m_controller.FramesReceived();
    const QByteArray before = m_controller.Block();
    const Result result =
        write(program, m_folder.write(QStringLiteral("stop.sct"), "StartAmp=99\r\n"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("could not be backed up")), qPrintable(result.err));
    // Exit 1, no frame and an unchanged block show the backup is made before anything is sent.
    QCOMPARE(m_controller.FramesReceived(), framesBefore);
    QCOMPARE(m_controller.Block(), before);
}

void TestCliWrite::writeProtectedLogIsNamedFirst_data()
{
    QTest::addColumn<QString>("protect");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("warning"); // {db} is the log's path
    // The file row makes the database file read-only, and the English message says the file itself
    // may not be written.
    QTest::newRow("file") << "file"
                          << "en"
                          << "zqpyrant: warning: The log database \"{db}\" is write protected. The "
                             "file itself may not be written. Writes to the controller will not be "
                             "recorded in the data log.\n";
    // The folder row makes the data folder unwritable, and the German message says the database
    // cannot create its journal there.
    QTest::newRow("folder, German")
        << "folder"
        << "de"
        << "zqpyrant: Warnung: Die Logdatenbank \"{db}\" ist schreibgeschützt. Ihr Ordner darf "
           "nicht beschrieben werden; die Datenbank legt dort beim Schreiben ihr Journal an. "
           "Schreibvorgänge zum Regler werden nicht im Datenlog festgehalten.\n";
}

// A data log that takes no record is named before the controller is touched; the write goes
// out and ends as not logged. Run as an ordinary user, for whom the modes count.
void TestCliWrite::writeProtectedLogIsNamedFirst()
{
    QFETCH(QString, protect);
    QFETCH(QString, language);
    QFETCH(QString, warning);
    TempFolder folder;
    // The folder is opened to everyone so the program, running as an ordinary user, can reach its
    // contents.
    openToEveryone(folder);
    const QString program = folder.file(QStringLiteral("zqpyrant"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/zqpyrant"), program));
    const QString data = folder.file(QStringLiteral("data/"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("Backups")));
    const QString db = data + QStringLiteral("DataQ2.db");
    QVERIFY(makeDatabase(db));
    const QString settings = folder.write(QStringLiteral("heat.sct"), "StartAmp=93\r\n");
    const QFileDevice::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ReadOther | QFile::WriteOther;
    const QFileDevice::Permissions folders =
        everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFileDevice::Permissions readOnly =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The settings file is made read-only for all, which is enough for the program to read it.
    QFile::setPermissions(settings, readOnly);
    QFile::setPermissions(data + QStringLiteral("Backups"), folders);
    // For the file row only the database is read-only; for the folder row the database stays
    // writable and its folder is protected instead.
    QFile::setPermissions(db, protect == QLatin1String("file") ? readOnly : everyone);
    // Read and execute without write lets the folder be entered and the database read, but no file
    // can be created there.
    QFile::setPermissions(data, protect == QLatin1String("folder")
                                    ? readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                    : folders);
    const QString device = m_controller.DevicePath();
    const QFileDevice::Permissions deviceBefore = QFile::permissions(device);
    // The device is opened to everyone for the duration of the run so the ordinary user can reach
    // the controller; its old permissions are kept to put back.
    QFile::setPermissions(device, everyone);
    const int framesBefore = m_controller.FramesReceived();

    m_asOrdinaryUser = true;
    const Result result =
        write(program, settings,
              {QStringLiteral("--data-folder"), data, QStringLiteral("--lang"), language});
    m_asOrdinaryUser = false;
    // Permissions are put back before any check, because a failing QCOMPARE returns at once and
    // would otherwise leave them changed.
    QFile::setPermissions(device, deviceBefore);
    QFile::setPermissions(data, folders);

    QCOMPARE(result.exitCode, 3);
    // The warning must open standard error, so the log is named before anything else is printed.
    QVERIFY2(result.err.startsWith(QString(warning).replace(QStringLiteral("{db}"), db)),
             qPrintable(result.err));
    // The warning appears exactly once, counted across both languages.
    QCOMPARE(result.err.count(QStringLiteral("schreibgeschützt")) +
                 result.err.count(QStringLiteral("write protected")),
             1);
    // Despite the protected log the frame still goes out, StartAmp becomes 93 and the JSON reports
    // logged as false.
    QCOMPARE(m_controller.FramesReceived(), framesBefore + 1);
    QCOMPARE(quint8(m_controller.Block().at(kStartAmp)), quint8(93));
    QCOMPARE(result.json().value(QStringLiteral("logged")), QJsonValue(false));
}

// Runs the tests without a GUI; the QCoreApplication it creates gives QSignalSpy::wait, qWaitFor
// and the timers an event loop.
QTEST_GUILESS_MAIN(TestCliWrite)
#include "tst_cliwrite.moc"
