/*
 * Drives the zqpyrant command-line program as a child process and checks its exit codes, standard
 * output, standard error, JSON answers and the files it leaves behind. Most tests start the copy
 * that initTestCase puts in the shared m_folder, through run, runWithBlock or the finish helper,
 * which collect exit code and both streams into a Result. Tests that need a controller start
 * "zqpyrant simulate", take the device path it prints first, and press Enter at it only once the
 * reader holds that device. Tests that change the shared "ZQ Tool.ini" put back what was there,
 * and tests of the data log either count records before and after or use a fresh data folder of
 * their own. Slots ending in _data supply rows for the slot of the same name.
 */
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/runrecords.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "processwatch.h"
#include "sampleblock.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

namespace {

// Outcome of one finished process. exitCode stays -1 when the process ran past its time (out and
// err then stay empty as well) or ended by a crash (the streams are still read).
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
    // Parses standard output as one JSON document. Output that is empty or not a JSON object gives
    // an empty object, so a missing key reads as an undefined value, e.g. toInt() gives 0 and
    // toBool() false, and the check fails on the value instead of stopping here.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

QString fixture(const QString &name)
{
    // ZQ_FIXTURES is joined to "/" by adjacent string literal concatenation, so it has to expand
    // to a string literal. For example, name "setup_heat1.qd2" gives that folder followed by
    // "/setup_heat1.qd2".
    return QStringLiteral(ZQ_FIXTURES "/") + name;
}

// Counts the rows of table tQuorix_Q2 in the SQLite file at database. It gives -1 when the file
// cannot be opened or the query yields no row, which callers test with recordsBefore >= 0.
int countLogRecords(const QString &database)
{
    int count = -1;
    {
        // The named connection "check" stays apart from any default connection. The inner block
        // lets db and query go out of scope before removeDatabase, because Qt wants no live handle
        // to a connection when it is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(database);
        if (db.open()) {
            // The query runs as soon as it is constructed, so next() only steps to its single row.
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM tQuorix_Q2"), db);
            if (query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return count;
}

// Waits up to timeoutMs for the process. On timeout it kills the process and waits for its end so
// no child stays behind, then returns the default Result (exit -1, empty streams), so every later
// exit-code comparison fails visibly.
Result finish(QProcess &process, int timeoutMs)
{
    Result result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // exitCode() means something only after a normal exit, so a crash is folded into -1, which no
    // test expects.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read only after the process has ended, so they hold all of its output. The
    // tests then count newlines in err to prove a message came exactly once.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

// Runs the built zqpyrant as a process, from a program folder of its own so that its
// settings file and data log are the test's.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before any test. Every later test relies on the program copy and on
    // the data log it makes.
    void initTestCase();

    // QTest::newRow in each *_data slot adds a named row. QTest then runs the slot of the same
    // name once per row, and QFETCH or QTEST reads that row's columns.
    void helpAndUsageErrors_data();
    void helpAndUsageErrors();
    void showsSettingsFile();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void convertsBetweenForms_data();
    void convertsBetweenForms();
    void diffExitCodes_data();
    void diffExitCodes();
    void diffJsonUsesTheSettingsKeys_data();
    void diffJsonUsesTheSettingsKeys();
    void sheetRefusesBadInput_data();
    void sheetRefusesBadInput();
    void sheetPdfHoldsTheSetup_data();
    void sheetPdfHoldsTheSetup();
    void sheetMarksWhatDiffers();
    void portsListsTwentyNumbers();
    void portsNotesMappingOutsideItsSection();
    void portsNameWhatIsNoDevice_data();
    void portsNameWhatIsNoDevice();
    void unavailablePort_data();
    void unavailablePort();
    void valuesThatAreNoNumbersAreNamed_data();
    void valuesThatAreNoNumbersAreNamed();
    void valuesBeyondTheirFieldAreReported_data();
    void valuesBeyondTheirFieldAreReported();
    void fileOfANewerProgramSaysWhatWasDropped();
    void jsonCommandsAnswerAlsoWhenTheyFail_data();
    void jsonCommandsAnswerAlsoWhenTheyFail();
    void relativeDeviceIsAPath();
    void settingsPlaceIsCalledWhatItIs_data();
    void settingsPlaceIsCalledWhatItIs();

    void simulatorTakesTypedLines_data();
    void simulatorTakesTypedLines();
    void readsVirtualController();
    void readsShortBlockWithoutChecksum();
    void writeIsReadBackAndLogged();
    void readTimesOut();
    void historyListsRuns_data();
    void historyListsRuns();
    void readKeepsTheRunUnlessTold_data();
    void readKeepsTheRunUnlessTold();
    void failedSaveIsReportedOnce();
    void readRefusesUnusableOutputBeforeWaiting_data();
    void readRefusesUnusableOutputBeforeWaiting();
    void busyDeviceIsNamedByItsPath();
    void savesOnlyRegularFiles_data();
    void savesOnlyRegularFiles();
    void writeProtectedFileIsNotReplaced_data();
    void writeProtectedFileIsNotReplaced();
    void helpAndVersionMakeNothing_data();
    void helpAndVersionMakeNothing();
    void settingsBesideTheProgramAreTakenOverOnce();
    void settingsFileThatIsAFifoDoesNotHold_data();
    void settingsFileThatIsAFifoDoesNotHold();
    void writeProtectedSettingsStopWithTheReason_data();
    void writeProtectedSettingsStopWithTheReason();

private:
    // Runs the copy with arguments and no input, and returns its Result. After 30 s by default,
    // finish kills it.
    Result run(const QStringList &arguments, int timeoutMs = 30000);
    // Runs a command that waits for the block; once it has the simulator's device open,
    // Enter at the simulator sends the block.
    Result runWithBlock(QProcess &simulator, const QString &device, const QStringList &arguments);
    // Starts "zqpyrant simulate" with options and returns its device path.
    QString startSimulator(QProcess &simulator, const QStringList &options);

    // Shared by all tests for the object's lifetime. It holds the program copy, its DataQ2.db and,
    // at times, its "ZQ Tool.ini", so a test that writes that ini must put back what it found.
    TempFolder m_folder;
    // Path of the copy inside m_folder. run, runWithBlock and startSimulator all start this path.
    QString m_program;
};

void TestCli::initTestCase()
{
    // Without a usable folder nothing below can be set up, so the whole run stops here.
    QVERIFY(m_folder.isValid());
    m_program = m_folder.file(QStringLiteral("zqpyrant"));
    // QFile::copy refuses to overwrite an existing file, so a file already at m_program would stop
    // the run here.
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/zqpyrant"), m_program));
    // The data log is made before any test runs, because countLogRecords and sheet --record read
    // it from m_folder.
    QVERIFY(makeDatabase(m_folder.file(QStringLiteral("DataQ2.db"))));
}

Result TestCli::run(const QStringList &arguments, int timeoutMs)
{
    // A fresh QProcess for each call, so no output of an earlier command mixes in.
    QProcess process;
    process.start(m_program, arguments);
    // closeWriteChannel gives the child end-of-file on standard input at once, so no command can
    // sit waiting for input the test never sends.
    process.closeWriteChannel();
    return finish(process, timeoutMs);
}

Result TestCli::runWithBlock(QProcess &simulator, const QString &device,
                             const QStringList &arguments)
{
    QProcess process;
    process.start(m_program, arguments);
    process.closeWriteChannel();
    // When waitUntilReading gives false, the command is collected with no wait, so a process still
    // running is killed and the Result keeps exit code -1.
    if (!waitUntilReading(process, device))
        return finish(process, 0);
    // Enter goes to the simulator only now that the reader holds the device. Sent earlier, the
    // block could pass before anything reads it.
    simulator.write("\n");
    // No event loop runs here, so waitForBytesWritten pushes the newline out of QProcess's buffer
    // before the wait for the reader begins.
    simulator.waitForBytesWritten();
    return finish(process, 30000);
}

QString TestCli::startSimulator(QProcess &simulator, const QStringList &options)
{
    simulator.start(m_program, QStringList{QStringLiteral("simulate")} + options);
    // An empty path tells the caller that the simulator did not start or printed nothing within 10
    // s. Each caller checks for that before going on.
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(10000))
        return {};
    // The first line of output is the device path, trimmed of its line end. Later output stays
    // buffered for the test to read.
    return QString::fromUtf8(simulator.readLine()).trimmed();
}

void TestCli::helpAndUsageErrors_data()
{
    // Exit code 0 marks help printed on standard output; 2 marks a usage error with one line on
    // standard error.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected"); // in stdout for 0, in the stderr line otherwise
    QTest::newRow("help") << QStringList{"--help"} << 0 << "simulate";
    QTest::newRow("read help") << QStringList{"read", "--help"} << 0 << "--timeout";
    QTest::newRow("write help") << QStringList{"write", "--help"} << 0 << "--device";
    QTest::newRow("show help") << QStringList{"show", "--help"} << 0 << "--json";
    QTest::newRow("convert help") << QStringList{"convert", "--help"} << 0 << "OUT";
    QTest::newRow("simulate help") << QStringList{"simulate", "--help"} << 0 << "--every";
    QTest::newRow("ports help") << QStringList{"ports", "--help"} << 0 << "SerialPorts";
    // Every usage error in this table ends with 2, whether the command, an option or a value is
    // wrong.
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("unknown command") << QStringList{"flash"} << 2 << "unknown command 'flash'";
    QTest::newRow("unknown option") << QStringList{"show", "--colour", "a.qd2"} << 2 << "colour";
    QTest::newRow("read without port") << QStringList{"read"} << 2 << "--port N or --device";
    QTest::newRow("read with both")
        << QStringList{"read", "--port", "1", "--device", "/dev/x"} << 2 << "--port N or --device";
    // Port numbers outside 1 to 20, and text such as COM1, both get the same range message.
    QTest::newRow("port 0") << QStringList{"read", "--port", "0"} << 2 << "1 to 20";
    QTest::newRow("port text") << QStringList{"read", "--port", "COM1"} << 2 << "1 to 20";
    QTest::newRow("timeout text") << QStringList{"read", "--port", "1", "--timeout", "soon"} << 2
                                  << "--timeout";
    QTest::newRow("convert one file") << QStringList{"convert", "a.qd2"} << 2 << "expects 2";
    QTest::newRow("write no file") << QStringList{"write", "--port", "1"} << 2 << "expects 1";
    // A simulated block length must be 17, 43 or 77; for example 20 is refused.
    QTest::newRow("bad length") << QStringList{"simulate", "--length", "20"} << 2 << "17, 43 or 77";
    QTest::newRow("bad firmware") << QStringList{"simulate", "--firmware", "x"} << 2
                                  << "--firmware";
    QTest::newRow("empty device") << QStringList{"read", "--device", ""} << 2
                                  << "--device takes the path";
    QTest::newRow("usage names the command")
        << QStringList{"write", "--help"} << 0 << "Usage: zqpyrant write [options] FILE";
    // --every 1 is refused by the rule quoted in the message.
    QTest::newRow("blocks too close")
        << QStringList{"simulate", "--every", "1"} << 2 << "1 s of silence";
    // --lang works before the command, after it, and as --lang=de; each placement has its own row,
    // for help as well as for errors.
    QTest::newRow("German help before the command")
        << QStringList{"--lang", "de", "read", "--help"} << 0 << "Sekunden Wartezeit auf den Block";
    QTest::newRow("German usage line") << QStringList{"--lang=de", "write", "--help"} << 0
                                       << "Aufruf: zqpyrant write [Optionen] FILE";
    QTest::newRow("German write help")
        << QStringList{"write", "--help", "--lang", "de"} << 0 << "Rückgabewert: 0 geschrieben";
    QTest::newRow("German command list")
        << QStringList{"--lang", "de", "--help"} << 0 << "Befehle:";
    QTest::newRow("German after the command")
        << QStringList{"read", "--lang", "de"} << 2 << "entweder --port N oder --device PATH";
    QTest::newRow("German before the command")
        << QStringList{"--lang", "de", "simulate", "--every", "1"} << 2 << "1 s Stille";
    QTest::newRow("German parser error")
        << QStringList{"--lang", "de", "show", "--colour"} << 2 << "Unbekannte Option 'colour'.";
    // An unsupported language is a usage error both before and after the command.
    QTest::newRow("bad language before the command")
        << QStringList{"--lang", "fr", "ports"} << 2 << "language";
    QTest::newRow("bad language") << QStringList{"ports", "--lang", "fr"} << 2 << "language";
    QTest::newRow("restore --list with a file")
        << QStringList{"restore", "--list", "b.qd2"} << 2 << "expects 0";
    // The output's extension picks the form it is written in, and .txt is none of the three.
    QTest::newRow("unknown output extension")
        << QStringList{"convert", "a.qd2", "out.txt"} << 2 << "OUT ends in .qd2, .qda or .sct";
    QTest::newRow("German diff help")
        << QStringList{"--lang", "de", "diff", "--help"} << 0 << "Als JSON ausgeben.";
}

void TestCli::helpAndUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY2(result.out.contains(expected), qPrintable(result.out));
    } else {
        // An error must be exactly one line, prefixed with the program name, e.g. "zqpyrant:
        // unknown command 'flash'" followed by one newline.
        QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("zqpyrant: ")), qPrintable(result.err));
        QVERIFY2(result.err.contains(expected), qPrintable(result.err));
    }
}

void TestCli::showsSettingsFile()
{
    const Result result =
        run({QStringLiteral("show"), fixture(QStringLiteral("settings_quirks.qd2")),
             QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject json = result.json();
    // A file, unlike a block read from a device, carries no count field in the JSON.
    QVERIFY(!json.contains(QStringLiteral("count")));
    QCOMPARE(json.value(QStringLiteral("firmware")).toInt(), 100);
    QCOMPARE(json.value(QStringLiteral("checksum")).toString(), QStringLiteral("none"));
    // This file gives 21 fixed fields and 66 table entries. ABS comes out as a JSON boolean, not
    // as 0 or 1.
    QCOMPARE(json.value(QStringLiteral("fixed")).toObject().size(), 21);
    QVERIFY(json.value(QStringLiteral("fixed")).toObject().value(QStringLiteral("ABS")).isBool());
    QCOMPARE(json.value(QStringLiteral("table")).toObject().size(), 66);
    // The non-ASCII car name must arrive intact as UTF-8, both in the JSON and in the plain text
    // form checked below.
    QCOMPARE(json.value(QStringLiteral("add")).toObject().value(QStringLiteral("Car")).toString(),
             QStringLiteral("Müller ß"));
    QVERIFY(!json.value(QStringLiteral("derived")).toObject().isEmpty());

    const Result text =
        run({QStringLiteral("show"), fixture(QStringLiteral("settings_quirks.qd2"))});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out.contains(QStringLiteral("Müller ß")));
}

void TestCli::refusesBadFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << m_folder.file(QStringLiteral("none.qd2")) << "no such file";
    QTest::newRow("folder") << m_folder.path() << "is a folder";
    QTest::newRow("malformed boolean")
        << fixture(QStringLiteral("settings_bad_bool.qd2")) << "not a valid settings file";
    // 2 << 20 is 2,097,152 zero bytes, which must be reported as too large.
    QTest::newRow("huge") << m_folder.write(QStringLiteral("huge.qd2"), QByteArray(2 << 20, '\0'))
                          << "too large";
    // Files that hold nothing of a settings file are no setup.
    QTest::newRow("text file") << m_folder.write(QStringLiteral("notes.qd2"),
                                                 "Shopping list\r\nmilk=2\r\n")
                               << "not a settings file";
    // The length 7 is passed explicitly because the bytes hold a zero byte, which would otherwise
    // end the array early.
    QTest::newRow("random bytes") << m_folder.write(QStringLiteral("noise.qda"),
                                                    QByteArray("\x8f\x02\xff[\x00\x13\xa7", 7))
                                  << "not a settings file";
    QTest::newRow("empty") << m_folder.write(QStringLiteral("empty.qd2"), QByteArray())
                           << "not a settings file";
    QTest::newRow("sct without keys")
        << m_folder.write(QStringLiteral("none.sct"), "hello\r\n") << "not a settings file";
    // /dev/null exists, but it is a character device, not a regular file.
    QTest::newRow("device") << QStringLiteral("/dev/null") << "not a regular file";
    // A FIFO is refused at once instead of waiting for a writer.
    const QString fifo = m_folder.file(QStringLiteral("pipe.qd2"));
    // mkfifo fails on a name that already exists, so a pipe left by an earlier run is removed
    // first. The FIFO is made here because every _data slot runs before its test rows.
    QFile::remove(fifo);
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("fifo") << fifo << "not a regular file";
}

void TestCli::refusesBadFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Each bad file goes to show, convert and write, and all three must end with 1, give the
    // reason on standard error and print nothing. write gets /dev/null as its device, yet the
    // row's own message is expected, so the file is examined before the device.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("show"), file},
          QStringList{QStringLiteral("convert"), file, m_folder.file(QStringLiteral("out.qd2"))},
          QStringList{QStringLiteral("write"), QStringLiteral("--device"),
                      QStringLiteral("/dev/null"), file}}) {
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }
    // After all three calls, convert must not have left even a partial out.qd2.
    QVERIFY(!QFile::exists(m_folder.file(QStringLiteral("out.qd2"))));
}

void TestCli::diffExitCodes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    // diff ends with 0 when the files are equal, 1 when they differ and 2 when one cannot be read.
    // The message is on standard output for 0 and 1, and on standard error for 2.
    QTest::newRow("equal") << fixture(QStringLiteral("setup_heat1.qd2"))
                           << fixture(QStringLiteral("setup_heat1.qd2")) << 0 << "No differences.";
    // heat2 raises Start AMP from 120 to 150, and the line names its group and unit.
    QTest::newRow("different") << fixture(QStringLiteral("setup_heat1.qd2"))
                               << fixture(QStringLiteral("setup_heat2.qd2")) << 1
                               << "Acceleration / Start AMP [A]: 120 -> 150";
    QTest::newRow("missing file") << fixture(QStringLiteral("setup_heat1.qd2"))
                                  << m_folder.file(QStringLiteral("none.qd2")) << 2
                                  << "no such file";
}

void TestCli::diffExitCodes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    const Result result = run({QStringLiteral("diff"), a, b});
    QCOMPARE(result.exitCode, exitCode);
    // The stream checked follows the exit code. The diagnostic printed on failure is always
    // stdout.
    QVERIFY2((exitCode == 2 ? result.err : result.out).contains(expected), qPrintable(result.out));
    // The --json run must agree through its "equal" field: true for exit 0, false for 1. For 2 the
    // field is not checked.
    const QJsonObject json = run({QStringLiteral("diff"), QStringLiteral("--json"), a, b}).json();
    if (exitCode < 2)
        QCOMPARE(json.value(QStringLiteral("equal")).toBool(), exitCode == 0);
}

void TestCli::diffJsonUsesTheSettingsKeys_data()
{
    // control finds the difference row; key is the name show --json uses; a and b are the raw
    // values; bText is b as the program words it.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key"); // as `show --json` names the value
    QTest::addColumn<QJsonValue>("a");
    QTest::addColumn<QJsonValue>("b");
    QTest::addColumn<QString>("bText");
    QTest::newRow("general text") << "Place"
                                  << "Place" << QJsonValue("Rheinstetten") << QJsonValue("Mörsch")
                                  << "Mörsch";
    // AmpLimit 0 reads as a text saying the limit is off, not as a bare number.
    QTest::newRow("fixed field") << "AdvTrackBar_AmpLimit"
                                 << "AmpLimit" << QJsonValue(140) << QJsonValue(0)
                                 << "0 (Current limit deactivated!)";
    // The raw table value 24435 comes with its reading in ms.
    QTest::newRow("table value in ms")
        << "AdvTrackBar_FullThrot"
        << "FullThrottle" << QJsonValue(30000) << QJsonValue(24435) << "24435 (2.000 [ms])";
    // A list stores an index, and index 2 reads as "32 kc".
    QTest::newRow("list") << "NKR_ComboB_Frequency"
                          << "Frequency" << QJsonValue(1) << QJsonValue(2) << "32 kc";
    QTest::newRow("option bit") << "QuorixCheckBox_Res_4"
                                << "Reserved" << QJsonValue(0) << QJsonValue(1) << "on";
}

void TestCli::diffJsonUsesTheSettingsKeys()
{
    QFETCH(QString, control);
    const QJsonObject json = run({QStringLiteral("diff"), QStringLiteral("--json"),
                                  fixture(QStringLiteral("setup_heat1.qd2")),
                                  fixture(QStringLiteral("setup_sheet.qd2"))})
                                 .json();
    QJsonObject row;
    // The last difference whose control matches is kept. If none matches, row stays empty and the
    // test stops with the control name as its message.
    for (const QJsonValue &difference : json.value(QStringLiteral("differences")).toArray())
        if (difference[QStringLiteral("control")] == control)
            row = difference.toObject();
    QVERIFY2(!row.isEmpty(), qPrintable(control));
    // QTEST compares each value with the data column of the same name in the current row.
    QTEST(row.value(QStringLiteral("key")).toString(), "key");
    QTEST(row.value(QStringLiteral("a")), "a");
    QTEST(row.value(QStringLiteral("b")), "b");
    QTEST(row.value(QStringLiteral("bText")).toString(), "bText");
}

void TestCli::sheetRefusesBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Every row that writes names sheet.pdf as output, so the test can check afterwards that no
    // file of that name appeared.
    const QString setup = fixture(QStringLiteral("setup_sheet.qd2"));
    const QString out = m_folder.file(QStringLiteral("sheet.pdf"));
    QTest::newRow("missing file") << QStringList{m_folder.file(QStringLiteral("none.qd2")),
                                                 QStringLiteral("--pdf"), out}
                                  << 1 << "no such file";
    QTest::newRow("not a settings file")
        << QStringList{m_folder.write(QStringLiteral("list.qd2"), "milk=2\r\n"),
                       QStringLiteral("--pdf"), out}
        << 1 << "not a settings file";
    QTest::newRow("missing compare file")
        << QStringList{setup, QStringLiteral("--compare"), m_folder.file(QStringLiteral("no.qd2")),
                       QStringLiteral("--pdf"), out}
        << 1 << "no such file";
    QTest::newRow("output in a missing folder")
        << QStringList{setup, QStringLiteral("--pdf"), m_folder.file(QStringLiteral("none/s.pdf"))}
        << 1 << "the folder does not exist";
    QTest::newRow("output is a folder")
        << QStringList{setup, QStringLiteral("--html"), m_folder.path()} << 1 << "is a folder";
    QTest::newRow("output is a device")
        << QStringList{setup, QStringLiteral("--pdf"), QStringLiteral("/dev/null")} << 1
        << "not a regular file";
    // With no settings file, --record picks a record from the data log made in initTestCase. x is
    // not a number, and 999 is a record the log cannot give.
    QTest::newRow("record that is no number")
        << QStringList{QStringLiteral("--record"), QStringLiteral("x"), QStringLiteral("--pdf"),
                       out}
        << 1 << "--record takes the number of a data log record";
    QTest::newRow("record the log lacks")
        << QStringList{QStringLiteral("--record"), QStringLiteral("999"), QStringLiteral("--pdf"),
                       out}
        << 1 << "record 999 of the data log cannot be read";
    // With no settings file and no --record the call is a usage error. The empty message matches
    // any stderr, so only exit code 2, empty stdout and the absence of files are checked.
    QTest::newRow("no file") << QStringList{QStringLiteral("--pdf"), out} << 2 << "";
    QTest::newRow("unknown paper")
        << QStringList{setup, QStringLiteral("--paper"), QStringLiteral("a3"),
                       QStringLiteral("--pdf"), out}
        << 2 << "--paper takes a4 or letter";
}

// Bad input is told once with its reason and leaves no output, whole or in part.
void TestCli::sheetRefusesBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Result result = run(QStringList{QStringLiteral("sheet")} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QVERIFY(!QFile::exists(m_folder.file(QStringLiteral("sheet.pdf"))));
    // Besides sheet.pdf, no file matching *.zqsave-* may stay in m_folder after a refused call.
    QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("*.zqsave-*")}, QDir::Files),
             QStringList());
}

void TestCli::sheetPdfHoldsTheSetup_data()
{
    // locale goes into LC_ALL and decides the paper. paper is the text pdfinfo must show, e.g.
    // "(letter)" for en_US and "(A4)" for de_DE.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << "en"
                             << "en_US.UTF-8"
                             << "(letter)" << QStringList{"Setup sheet",      "Buggy B6",
                                                          "Mörsch",           "13.5T",
                                                          "Full Throttle",    "24435 (2.000 [ms])",
                                                          "Throttle channel", "Gearing"};
    QTest::newRow("German") << "de"
                            << "de_DE.UTF-8"
                            << "(A4)"
                            << QStringList{"Setup-Blatt", "Buggy B6",     "Mörsch",
                                           "13.5T",       "Vollgaspunkt", "24435 (2.000 [ms])",
                                           "Gaskanal",    "Übersetzung"};
}

// A team mate without the program reads the sheet: a PDF whose text holds the setup.
void TestCli::sheetPdfHoldsTheSetup()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(QString, paper);
    QFETCH(QStringList, texts);
    // Without pdftotext the PDF's text cannot be read, so the row is skipped rather than failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_folder.file(QStringLiteral("sheet-") + language + QStringLiteral(".pdf"));
    const QString html =
        m_folder.file(QStringLiteral("sheet-") + language + QStringLiteral(".html"));
    // The paper follows the locale's paper size.
    QProcess sheet;
    // Only LC_ALL changes; everything else is the test's own environment, so PATH and HOME stay as
    // they are.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    sheet.setProcessEnvironment(environment);
    sheet.start(m_program, {QStringLiteral("--lang"), language, QStringLiteral("sheet"),
                            fixture(QStringLiteral("setup_sheet.qd2")), QStringLiteral("--pdf"),
                            pdf, QStringLiteral("--html"), html});
    sheet.closeWriteChannel();
    const Result result = finish(sheet, 30000);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every PDF begins with the five bytes %PDF-.
    QVERIFY(file.read(5) == "%PDF-");
    QProcess convert;
    // With - as the output file, pdftotext writes the text to standard output.
    convert.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(convert.waitForFinished(30000));
    QCOMPARE(convert.exitCode(), 0);
    const QString pdfText = QString::fromUtf8(convert.readAllStandardOutput());
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString htmlText = QString::fromUtf8(page.readAll());
    // The HTML carries its image inline as a base64 PNG data URI.
    QVERIFY(htmlText.contains(QStringLiteral("data:image/png;base64,")));
    for (const QString &text : texts) {
        QVERIFY2(pdfText.contains(text), qPrintable(text + QStringLiteral(" in\n") + pdfText));
        // Each text is looked for HTML-escaped in the page, so characters such as & or < would be
        // matched as their entities. Letters like ö and Ü pass through toHtmlEscaped unchanged.
        QVERIFY2(htmlText.contains(text.toHtmlEscaped()), qPrintable(text));
    }
    // One page, of the locale's paper.
    QProcess info;
    // When pdfinfo is not found, the start fails, waitForFinished gives false and the page and
    // paper checks are left out.
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    if (info.waitForFinished(30000)) {
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // "Pages:", then spaces, then 1 and a newline means exactly one page; 10 pages would not
        // match, because the newline must follow the 1.
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(infoText));
        QVERIFY2(infoText.contains(paper), qPrintable(infoText));
    }
}

// A sheet compared with another setup marks what differs, with the other value behind it.
void TestCli::sheetMarksWhatDiffers()
{
    const Result result =
        run({QStringLiteral("sheet"), fixture(QStringLiteral("setup_heat2.qd2")),
             QStringLiteral("--compare"), fixture(QStringLiteral("setup_heat1.qd2"))});
    QCOMPARE(result.exitCode, 0);
    QStringList marked;
    // Only lines starting with * count as marked. They must be these four, in this order.
    for (const QString &line : result.out.split(u'\n'))
        if (line.startsWith(u'*'))
            marked.append(line);
    // Each marked value shows heat2's own value first and the compare value after the arrow.
    QCOMPARE(marked, QStringList({"* Location: Mörsch <- compare: Rheinstetten",
                                  "* 3 values differ from the compare data (compare value behind).",
                                  "* Start AMP [A]: 150 <- compare: 120",
                                  "* BrakeMax [%]: 90 <- compare: 80"}));
    // The compare file is named by the path exactly as it was given.
    QVERIFY(result.out.contains(QStringLiteral("Compare Data Source: ") +
                                fixture(QStringLiteral("setup_heat1.qd2"))));
}

void TestCli::convertsBetweenForms_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("qda") << ".qda";
    QTest::newRow("sct") << ".sct";
    QTest::newRow("qd2") << ".qd2";
}

void TestCli::convertsBetweenForms()
{
    QFETCH(QString, extension);
    const QString source = fixture(QStringLiteral("settings_quirks.qd2"));
    const QString converted = m_folder.file(QStringLiteral("converted") + extension);
    // The converted file is read back through show --json and compared with the source read the
    // same way.
    QCOMPARE(run({QStringLiteral("convert"), source, converted}).exitCode, 0);
    const QJsonObject before =
        run({QStringLiteral("show"), QStringLiteral("--json"), source}).json();
    const QJsonObject after =
        run({QStringLiteral("show"), QStringLiteral("--json"), converted}).json();
    QCOMPARE(after.value(QStringLiteral("fixed")), before.value(QStringLiteral("fixed")));
    const QJsonObject tableBefore = before.value(QStringLiteral("table")).toObject();
    const QJsonObject tableAfter = after.value(QStringLiteral("table")).toObject();
    // .qd2 must keep every table value. .qda is checked entry by entry. .sct is compared on fixed
    // fields only.
    if (extension == QLatin1String(".qd2")) {
        QCOMPARE(tableAfter, tableBefore);
    } else if (extension == QLatin1String(".qda")) {
        // Reading the old form raises values below an entry's minimum, nothing else.
        QCOMPARE(tableAfter.keys(), tableBefore.keys());
        // For .qda a value may only rise: every key is still there, none is lower than before, and
        // Softbrake comes back as 1.
        for (const QString &key : tableBefore.keys())
            QVERIFY2(tableAfter.value(key).toInt() >= tableBefore.value(key).toInt(),
                     qPrintable(key));
        QCOMPARE(tableAfter.value(QStringLiteral("Softbrake")).toInt(), 1);
    } // the flat form carries the fixed fields only
}

void TestCli::portsListsTwentyNumbers()
{
    const Result result = run({QStringLiteral("ports")});
    QCOMPARE(result.exitCode, 0);
    // Empty parts are skipped, so the trailing newline does not count as a 21st line.
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 20);
    // The space after COM1 keeps COM10 to COM19 from passing as the first line.
    QVERIFY(lines.first().startsWith(QStringLiteral("COM1 ")));
    QVERIFY(lines.last().startsWith(QStringLiteral("COM20")));
}

// "ZQ Tool.ini" made by hand without its section header maps nothing; ports says why.
void TestCli::portsNotesMappingOutsideItsSection()
{
    const QString ini = m_folder.file(QStringLiteral("ZQ Tool.ini"));
    // The shared ini is kept when it exists. Right after the run it is put back, or removed,
    // before any check can stop the test and leave this test's ini behind.
    const bool existed = QFile::exists(ini);
    QByteArray kept;
    if (QFile f(ini); existed && f.open(QIODevice::ReadOnly))
        kept = f.readAll();
    // COM5 stands before the first section header, so it is the only mapping outside
    // [SerialPorts]. COM6 inside that section must draw no remark.
    m_folder.write(QStringLiteral("ZQ Tool.ini"), "COM5=/tmp/zq-virtual\r\n[Language]\r\n"
                                                  "Language=E\r\n[SerialPorts]\r\nCOM6=/tmp/a\r\n");
    const Result result = run({QStringLiteral("ports")});
    if (existed)
        m_folder.write(QStringLiteral("ZQ Tool.ini"), kept);
    else
        QFile::remove(ini);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("\"COM5=/tmp/zq-virtual\" is outside section "
                                                "[SerialPorts]")),
             qPrintable(result.err));
    // Exactly one line on stderr: the remark about COM5, and nothing about the Language section or
    // COM6.
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
}

void TestCli::portsNameWhatIsNoDevice_data()
{
    QTest::addColumn<QStringList>("arguments");
    // In the list, COM7 shows the mapped path and then "not a device". With --explain, the device
    // and the reason follow on indented lines.
    QTest::addColumn<QString>("expected"); // %1: the mapped file
    QTest::newRow("list") << QStringList{"ports"} << "COM7     %1  not a device\n";
    QTest::newRow("explain") << QStringList{"ports", "--explain"}
                             << "COM7     not a device\n      device: %1\n      why: %1 is a "
                                "regular file, not a device. Name the adapter's device instead";
    QTest::newRow("explain, German") << QStringList{"ports", "--explain", "--lang", "de"}
                                     << "COM7     kein Gerät\n      Gerät: %1\n      Grund: %1 "
                                        "ist eine Datei, kein Gerät. Geben Sie stattdessen";
}

// A number mapped by mistake to a file is not called unplugged.
void TestCli::portsNameWhatIsNoDevice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const QString ini = m_folder.file(QStringLiteral("ZQ Tool.ini"));
    QByteArray kept;
    // The ini is read so it can be written back after the run. The mapped target is a regular text
    // file.
    if (QFile f(ini); f.open(QIODevice::ReadOnly))
        kept = f.readAll();
    const QString mapped = m_folder.write(QStringLiteral("notes.txt"), "COM7\n");
    m_folder.write(QStringLiteral("ZQ Tool.ini"),
                   QStringLiteral("[SerialPorts]\r\nCOM7=%1\r\n").arg(mapped).toUtf8());
    const Result result = run(arguments);
    // The ini is written back before the checks, so a failing check does not leave COM7 mapped for
    // later tests.
    m_folder.write(QStringLiteral("ZQ Tool.ini"), kept);
    QCOMPARE(result.exitCode, 0);
    // arg fills every %1 with the file's path, e.g. both places in the explain rows.
    QVERIFY2(result.out.contains(expected.arg(mapped)), qPrintable(result.out));
}

void TestCli::unavailablePort_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Port 20 is never mapped, so those rows get the plain not-available message, with or without
    // --timeout and --lang.
    QTest::addColumn<QString>("mapped");  // a file in the test's folder that COM7 leads to
    QTest::addColumn<QString>("message"); // %1: the test's folder
    QTest::newRow("number without device")
        << QStringList{"read", "--port", "20", "--timeout", "1"} << ""
        << "COM20 port not available";
    QTest::newRow("German") << QStringList{"read", "--port", "20", "--lang", "de"} << ""
                            << "COM20 Schnittstelle momentan nicht verfügbar!";
    QTest::newRow("German before the command")
        << QStringList{"--lang", "de", "read", "--port", "20"} << ""
        << "COM20 Schnittstelle momentan nicht verfügbar!";
    // "gone" is mapped but never created, so COM7 leads nowhere and is reported as an adapter not
    // plugged in.
    QTest::newRow("number of an unplugged adapter")
        << QStringList{"read", "--port", "7"} << "gone"
        << "COM7 port not available at the moment: The adapter with this number is not plugged "
           "in.";
    // A .txt mapping is created as a regular file. In the message, %1 is followed directly by the
    // file name, matching m_folder.file(mapped).
    QTest::newRow("number mapped to a file")
        << QStringList{"read", "--port", "7"} << "notes.txt"
        << "COM7 port not available at the moment: %1notes.txt is a regular file, not a device. "
           "Name the adapter's device instead (for a port number: in section [SerialPorts] of "
           "\"ZQ Tool.ini\").\n";
    QTest::newRow("number mapped to a file, German")
        << QStringList{"write", "--port", "7", "--lang", "de", fixture("settings_quirks.qd2")}
        << "notes.txt"
        << "COM7 Schnittstelle momentan nicht verfügbar: %1notes.txt ist eine Datei, kein "
           "Gerät.";
    // A --device path that does not exist, is a regular file or is a folder gets its own reason
    // after the common text.
    QTest::newRow("missing device") << QStringList{"read", "--device", "/dev/zq-none"} << ""
                                    << "/dev/zq-none is not an available serial device\n";
    QTest::newRow("not a serial device")
        << QStringList{"read", "--device", "/etc/hostname"} << ""
        << "/etc/hostname is not an available serial device: /etc/hostname is a regular file, "
           "not a device. Name the adapter's device instead";
    QTest::newRow("a folder") << QStringList{"write", "--device", "/tmp",
                                             fixture("settings_quirks.qd2")}
                              << ""
                              << "/tmp is not an available serial device: /tmp is a folder, not a "
                                 "device.";
}

void TestCli::unavailablePort()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mapped);
    QFETCH(QString, message);
    const QString ini = m_folder.file(QStringLiteral("ZQ Tool.ini"));
    QByteArray kept;
    if (QFile f(ini); f.open(QIODevice::ReadOnly))
        kept = f.readAll();
    // Only rows with a mapping rewrite the ini. A .txt name is also written as a regular file,
    // while any other name stays absent.
    if (!mapped.isEmpty()) {
        m_folder.write(
            QStringLiteral("ZQ Tool.ini"),
            QStringLiteral("[SerialPorts]\r\nCOM7=%1\r\n").arg(m_folder.file(mapped)).toUtf8());
        if (mapped.endsWith(QLatin1String(".txt")))
            m_folder.write(mapped, "COM7\n");
    }
    const Result result = run(arguments);
    // The ini is put back before the checks. Rows without a mapping never touched it.
    if (!mapped.isEmpty())
        m_folder.write(QStringLiteral("ZQ Tool.ini"), kept);
    // Every row ends with 1, including those in German and those naming a device by path.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message.arg(m_folder.path())), qPrintable(result.err));
}

void TestCli::valuesThatAreNoNumbersAreNamed_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // taken is the value show --json gives for the key after the bad text: from fixed for the
    // QuorixData rows, and from add for the AddData row.
    QTest::addColumn<QJsonValue>("taken"); // as show --json gives it: fixed or add
    QTest::newRow("letters") << QByteArray("BrakeMax=abc") << "QuorixData"
                             << "BrakeMax"
                             << "abc" << QJsonValue(100);
    QTest::newRow("trailing letters") << QByteArray("Turbo=5X") << "QuorixData"
                                      << "Turbo"
                                      << "5X" << QJsonValue(5);
    QTest::newRow("empty") << QByteArray("AmpLimit=") << "QuorixData"
                           << "AmpLimit"
                           << "" << QJsonValue(140);
    // Twenty nines do not fit an int, so the text must be named just like letters.
    QTest::newRow("too long") << QByteArray("StartAmp=99999999999999999999") << "QuorixData"
                              << "StartAmp"
                              << "99999999999999999999" << QJsonValue(200);
    // A decimal comma is not read as a number.
    QTest::newRow("decimal comma") << QByteArray("TireDiameter=6,5") << "AddData"
                                   << "TireDiameter"
                                   << "6,5" << QJsonValue(0);
}

// A text no number can be read from keeps what a missing key gives, and every command that
// reads the file names key and text once on standard error.
void TestCli::valuesThatAreNoNumbersAreNamed()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QJsonValue, taken);
    // Each row's file holds one section header and the row's line, both ended with CRLF.
    const QString file = m_folder.write(QStringLiteral("unread.qd2"),
                                        "[" + section.toLatin1() + "]\r\n" + line + "\r\n");
    // The expected start of the warning is the file path, the key and the text in quotes, e.g.
    // BrakeMax "abc". Whatever follows the semicolon is not checked.
    const QString warning = QStringLiteral("zqpyrant: warning: %1: %2 \"%3\" is not a readable "
                                           "number; ")
                                .arg(file, key, text);

    const Result show = run({QStringLiteral("show"), QStringLiteral("--json"), file});
    QCOMPARE(show.exitCode, 0);
    const QJsonObject json = show.json();
    // AddData values sit under add in the JSON, and all others under fixed.
    const QJsonObject values =
        json.value(section == QLatin1String("AddData") ? QStringLiteral("add")
                                                       : QStringLiteral("fixed"))
            .toObject();
    QCOMPARE(values.value(key), taken);
    const QJsonArray warnings = json.value(QStringLiteral("warnings")).toArray();
    QCOMPARE(warnings.size(), 1);
    // The JSON warning lacks the stderr prefix, so the prefix is added before its start is
    // compared.
    QVERIFY2(QString(QStringLiteral("zqpyrant: warning: ") + warnings.first().toString())
                 .startsWith(warning),
             qPrintable(warnings.first().toString()));

    const QString out = m_folder.file(QStringLiteral("unread.qda"));
    // convert writes unread.qda. diff compares the file with itself and still has to end with 0.
    for (const QStringList &arguments : {QStringList{QStringLiteral("show"), file},
                                         QStringList{QStringLiteral("convert"), file, out},
                                         QStringList{QStringLiteral("diff"), file, file},
                                         QStringList{QStringLiteral("sheet"), file}}) {
        const Result result = run(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(arguments.first() + result.err));
        // Each command must succeed and begin stderr with the warning. show without --json prints
        // it there instead of in the JSON.
        QVERIFY2(result.err.startsWith(warning), qPrintable(arguments.first() + result.err));
        // diff reads the file twice; every other command once.
        QCOMPARE(result.err.count(QLatin1Char('\n')),
                 arguments.first() == QLatin1String("diff") ? 2 : 1);
    }
}

void TestCli::valuesBeyondTheirFieldAreReported_data()
{
    QTest::addColumn<QByteArray>("content");
    // The rows cover a byte field above 255 and below 0, and a two-byte field above 65535, each
    // with the value it is clamped to.
    QTest::addColumn<QByteArray>("atTheLimit"); // the same file with the value taken
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("byte above") << QByteArray("[QuorixData]\r\nTurbo=300\r\n")
                                << QByteArray("[QuorixData]\r\nTurbo=255\r\n") << "Turbo" << 300
                                << 255;
    // The key in the messages is the shown name "Start Amp", with its space, not the file key
    // StartAmp.
    QTest::newRow("byte below") << QByteArray("[QuorixData]\r\nStartAmp=-5\r\n")
                                << QByteArray("[QuorixData]\r\nStartAmp=0\r\n") << "Start Amp" << -5
                                << 0;
    QTest::newRow("two bytes above") << QByteArray("[QuorixDataAdv]\r\nFullThrottle=70000\r\n")
                                     << QByteArray("[QuorixDataAdv]\r\nFullThrottle=65535\r\n")
                                     << "FullThrottle" << 70000 << 65535;
}

// A number its field cannot hold is taken at the limit and said: show lists it under
// "adjusted", convert and sheet on standard error, and diff tells it from the limit itself.
void TestCli::valuesBeyondTheirFieldAreReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, atTheLimit);
    QFETCH(QString, key);
    QFETCH(int, given);
    QFETCH(int, kept);
    const QString file = m_folder.write(QStringLiteral("beyond.qd2"), content);
    const QString limit = m_folder.write(QStringLiteral("limit.qd2"), atTheLimit);
    // The whole stderr of show, convert and sheet must be this one line, e.g. ": Turbo 300 is
    // outside its range; 255 is taken".
    const QString line = QStringLiteral("zqpyrant: warning: %1: %2 %3 is outside its range; %4 "
                                        "is taken\n")
                             .arg(file, key)
                             .arg(given)
                             .arg(kept);

    const Result show = run({QStringLiteral("show"), QStringLiteral("--json"), file});
    QCOMPARE(show.exitCode, 0);
    // adjusted must hold one object with the shown key, the number in the file and the value kept.
    const QJsonArray adjusted = show.json().value(QStringLiteral("adjusted")).toArray();
    QCOMPARE(adjusted.size(), 1);
    QCOMPARE(adjusted.first().toObject(), (QJsonObject{{QStringLiteral("key"), key},
                                                       {QStringLiteral("file"), given},
                                                       {QStringLiteral("value"), kept}}));
    QCOMPARE(show.err, line);

    for (const QStringList &arguments :
         {QStringList{QStringLiteral("convert"), file, m_folder.file(QStringLiteral("b.sct"))},
          QStringList{QStringLiteral("sheet"), file}}) {
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, line);
    }

    // The clamped file against one that holds the limit itself: both read as the limit, yet diff
    // ends with 1 and shows e.g. "Turbo: 300 -> 255 (in the file; read as 255)".
    const Result diff = run({QStringLiteral("diff"), file, limit});
    QCOMPARE(diff.exitCode, 1);
    QVERIFY2(
        diff.out.contains(
            QStringLiteral("%1: %2 -> %3 (in the file; read as %3)").arg(key).arg(given).arg(kept)),
        qPrintable(diff.out));
    const QJsonObject json =
        run({QStringLiteral("diff"), QStringLiteral("--json"), file, limit}).json();
    QCOMPARE(json.value(QStringLiteral("equal")).toBool(), false);
    // Only the file beyond the range draws a warning; the file at the limit adds none.
    QCOMPARE(json.value(QStringLiteral("warnings")).toArray().size(), 1);
}

// A file written by a newer program says so once: its firmware, and the keys and sections
// that were dropped.
void TestCli::fileOfANewerProgramSaysWhatWasDropped()
{
    // Firmware=120 must be reported as 12.0 against the 10.0 this program knows. LaunchControl is
    // an unknown key in a known section, and [Telemetry] is an unknown section listed without its
    // keys. The comment line draws nothing.
    const QString file = m_folder.write(
        QStringLiteral("future.qd2"),
        "[QuorixData]\r\nTurbo=4\r\nLaunchControl=1\r\n[QuorixDataAdv]\r\nFirmware=120\r\n"
        "; a comment\r\n[Telemetry]\r\nRate=10\r\n");
    const Result result = run({QStringLiteral("show"), QStringLiteral("--json"), file});
    QCOMPARE(result.exitCode, 0);
    const QStringList expected = {
        file + QStringLiteral(" comes from a newer program or firmware (firmware 12.0; this "
                              "program knows up to 10.0)"),
        file + QStringLiteral(": keys not known, dropped: [QuorixData] LaunchControl, "
                              "[Telemetry]")};
    // Exactly these two warnings, in this order, with the same two lines on stderr.
    QCOMPARE(result.json().value(QStringLiteral("warnings")).toVariant().toStringList(), expected);
    QCOMPARE(result.err.count(QLatin1Char('\n')), 2);
}

void TestCli::jsonCommandsAnswerAlsoWhenTheyFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // missing is never created; good is a readable setup.
    const QString missing = m_folder.file(QStringLiteral("none.qd2"));
    const QString good = fixture(QStringLiteral("setup_heat1.qd2"));
    QTest::newRow("show") << QStringList{"show", "--json", missing} << 1 << "no such file";
    QTest::newRow("diff") << QStringList{"diff", "--json", good, missing} << 2 << "no such file";
    QTest::newRow("write") << QStringList{"write", "--json", "--device", "/dev/zq-none", good} << 1
                           << "not an available serial device";
    QTest::newRow("read") << QStringList{"read", "--json", "--device", "/dev/zq-none"} << 1
                          << "not an available serial device";
    QTest::newRow("restore") << QStringList{"restore", "--json", "--device", "/dev/zq-none",
                                            missing}
                             << 1 << "no such file";
    // Usage errors also end with 2 and still answer in JSON.
    QTest::newRow("usage error") << QStringList{"show", "--json", "--colour", good} << 2
                                 << "colour";
    QTest::newRow("missing argument")
        << QStringList{"write", "--json", "--port", "1"} << 2 << "expects 1";
}

// A script that asks for JSON always gets one object, also when the command fails.
void TestCli::jsonCommandsAnswerAlsoWhenTheyFail()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QJsonParseError parsed;
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8(), &parsed).object();
    // stdout must parse as JSON. Its exit field must repeat the process's exit code, and its error
    // field must hold the reason that stderr also gives.
    QVERIFY2(parsed.error == QJsonParseError::NoError, qPrintable(result.out));
    QCOMPARE(json.value(QStringLiteral("exit")).toInt(), exitCode);
    QVERIFY2(json.value(QStringLiteral("error")).toString().contains(error),
             qPrintable(result.out));
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
}

// A relative --device is a path from the current folder, not a name below /dev.
void TestCli::relativeDeviceIsAPath()
{
    // dev/s3 under m_folder is a regular file, so a name looked up below /dev would give a
    // different message.
    QVERIFY(QDir().mkpath(m_folder.file(QStringLiteral("dev"))));
    m_folder.write(QStringLiteral("dev/s3"), "no device");
    QProcess process;
    // Through the working directory, dev/s3 resolves to m_folder's file, which the message must
    // name by its full path.
    process.setWorkingDirectory(m_folder.path());
    process.start(m_program,
                  {QStringLiteral("read"), QStringLiteral("--device"), QStringLiteral("dev/s3"),
                   QStringLiteral("--timeout"), QStringLiteral("1")});
    process.closeWriteChannel();
    const Result result = finish(process, 30000);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(m_folder.file(QStringLiteral("dev/s3")) +
                                 QStringLiteral(" is not an available serial device: ")),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("is a regular file, not a device")),
             qPrintable(result.err));
}

void TestCli::settingsPlaceIsCalledWhatItIs_data()
{
    // Each kind puts a different obstacle where the settings must be kept: a folder or FIFO with
    // the ini's name, a data folder below a regular file, or an installed copy with HOME unset or
    // with XDG_CONFIG_HOME naming a file.
    QTest::addColumn<QString>("kind"); // what stands in the way
    QTest::addColumn<QString>("message");
    QTest::newRow("folder named like the settings") << "folder"
                                                    << "is not a regular file";
    QTest::newRow("FIFO named like the settings") << "fifo"
                                                  << "is not a regular file";
    QTest::newRow("a file where a folder should be") << "file"
                                                     << "is not a folder";
    QTest::newRow("installed, HOME not set") << "no home"
                                             << "HOME is not set";
    // {folder} is replaced by the test's folder after the run, giving the full path of the xdg
    // file.
    QTest::newRow("installed, XDG_CONFIG_HOME names a file")
        << "xdg file"
        << "is not a folder, so {folder}xdg/zqpyrant/ZQ Tool.ini cannot be kept "
           "there (XDG_CONFIG_HOME names a file)";
}

// What keeps the settings file from being written is named, not called write protected.
void TestCli::settingsPlaceIsCalledWhatItIs()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TempFolder folder;
    QString dataFolder = folder.path();
    const QString ini = folder.file(QStringLiteral("ZQ Tool.ini"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME is dropped for every row, so only the "xdg file" row sets it.
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QString program = m_program;
    if (kind == QLatin1String("folder")) {
        // mkpath makes a folder exactly where the ini file would go.
        QVERIFY(QDir().mkpath(ini));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
    } else if (kind == QLatin1String("file")) {
        // The data folder lies below the regular file "plain", e.g. <folder>plain/zq, so it cannot
        // be a folder.
        dataFolder = folder.write(QStringLiteral("plain"), "text") + QStringLiteral("/zq");
    } else {
        // Installed as a package is: the user's files go to the per-user folders.
        dataFolder.clear();
        // dataFolder is cleared so that no --data-folder is passed, and the copy in bin/ has to
        // find its place by itself.
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("share/zqpyrant"))));
        program = folder.file(QStringLiteral("bin/zqpyrant"));
        QVERIFY(QFile::copy(m_program, program));
        // ZQPYRANT_DATA_FOLDER is removed so that the environment cannot name a place either.
        environment.remove(QStringLiteral("ZQPYRANT_DATA_FOLDER"));
        if (kind == QLatin1String("no home")) {
            environment.remove(QStringLiteral("HOME"));
        } else {
            environment.insert(QStringLiteral("HOME"), folder.path());
            // XDG_CONFIG_HOME names a regular file that holds text, not a folder.
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                               folder.write(QStringLiteral("xdg"), "not a folder"));
        }
    }
    process.setProcessEnvironment(environment);
    process.start(program, dataFolder.isEmpty() ? QStringList{QStringLiteral("ports")}
                                                : QStringList{QStringLiteral("--data-folder"),
                                                              dataFolder, QStringLiteral("ports")});
    process.closeWriteChannel();
    const Result result = finish(process, 30000);
    // The placeholder is filled only now, from the local TempFolder of this row.
    message.replace(QStringLiteral("{folder}"), folder.path());
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // No row may call the obstacle write protection.
    QVERIFY2(!result.err.contains(QStringLiteral("protected")), qPrintable(result.err));
}

void TestCli::simulatorTakesTypedLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("said");   // on standard output
    QTest::addColumn<QString>("warned"); // on standard error
    // sent counts blocks for both the typed line and the Enter the test adds after it.
    QTest::addColumn<int>("sent");       // blocks sent for the line and the Enter after it

    const QString firstRun = QStringLiteral(
        "Run 1 simulated: controller max. 48 °C, motor max. 55 °C, max. 80 A, 2400 mAh, max. "
        "22727 rpm, EEPROM counter 1; the next read sends it.");
    // A bare Enter sends a block, and the added Enter sends another: 2 in all.
    QTest::newRow("Enter sends") << "en" << QByteArray("\n") << "Block sent."
                                 << "" << 2;
    // run sends nothing by itself, so the one block comes from the added Enter.
    QTest::newRow("run") << "en" << QByteArray("run\n") << firstRun << "" << 1;
    // Capitals, surrounding spaces and a CR are ignored.
    QTest::newRow("run, capitals, spaces and CR")
        << "en" << QByteArray(" RUN \r\n") << firstRun << "" << 1;
    // The German word is understood whatever --lang is.
    QTest::newRow("German word in English") << "en" << QByteArray("Lauf\n") << firstRun << "" << 1;
    QTest::newRow("German") << "de" << QByteArray("lauf\n")
                            << "Lauf 1 simuliert: Regler max. 48 °C, Motor max. 55 °C, max. 80 A, "
                               "2400 mAh, max. 22727 U/min, EEPROM-Zähler 1; das nächste Lesen "
                               "sendet es."
                            << "" << 1;
    // Two runs before the Enter raise the EEPROM counter to 2.
    QTest::newRow("two runs in one go") << "en" << QByteArray("run\nrun\n") << "EEPROM counter 2;"
                                        << "" << 1;
    // An unknown word draws a warning on stderr and sends nothing; only the added Enter sends.
    QTest::newRow("other text")
        << "en" << QByteArray("send\n") << "Block sent."
        << "'send' is no input: Enter sends the block, 'run' simulates a run" << 1;
}

// What the virtual controller does with each line typed at it; the Enter after the line shows
// whether the line itself sent the block.
void TestCli::simulatorTakesTypedLines()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, line);
    QFETCH(QString, said);
    QFETCH(QString, warned);
    QFETCH(int, sent);
    QProcess simulator;
    QVERIFY(!startSimulator(simulator, {QStringLiteral("--lang"), language}).isEmpty());
    // The line plus one more newline: that second Enter shows whether the line itself already sent
    // a block.
    simulator.write(line + '\n');
    const QString done = language == QLatin1String("de") ? QStringLiteral("Block gesendet.")
                                                         : QStringLiteral("Block sent.");
    QString out;
    QString err;
    QDeadlineTimer deadline(10000);
    // Output is gathered in 100 ms steps until "Block sent." has appeared sent times or 10 s have
    // passed. A block too many still shows up in the read after closing.
    while (out.count(done) < sent && !deadline.hasExpired()) {
        simulator.waitForReadyRead(100);
        out += QString::fromUtf8(simulator.readAllStandardOutput());
        err += QString::fromUtf8(simulator.readAllStandardError());
    }
    // Closing stdin ends the simulator, which must then exit with 0. Whatever it wrote last is
    // read afterwards.
    simulator.closeWriteChannel();
    QVERIFY(simulator.waitForFinished());
    out += QString::fromUtf8(simulator.readAllStandardOutput());
    err += QString::fromUtf8(simulator.readAllStandardError());
    QCOMPARE(simulator.exitCode(), 0);
    QVERIFY2(out.contains(said), qPrintable(out));
    // The count must be exact, so a line that sent a block of its own gives one too many.
    QCOMPARE(out.count(done), sent);
    if (warned.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(warned), qPrintable(err));
}

void TestCli::readsVirtualController()
{
    QProcess simulator;
    const QString device = startSimulator(
        simulator, {QStringLiteral("--from"), fixture(QStringLiteral("settings_quirks.qd2"))});
    // The simulator offers a pseudo-terminal under /dev/pts/.
    QVERIFY(device.startsWith(QStringLiteral("/dev/pts/")));
    const QString saved = m_folder.file(QStringLiteral("read.qd2"));
    const Result result = runWithBlock(simulator, device,
                                       {QStringLiteral("read"), QStringLiteral("--device"), device,
                                        QStringLiteral("--json"), QStringLiteral("--timeout"),
                                        QStringLiteral("20"), QStringLiteral("--out"), saved});
    // The simulator is stopped before the checks, so a failing check leaves no simulator running.
    simulator.terminate();
    QVERIFY(simulator.waitForFinished());
    QCOMPARE(result.exitCode, 0);
    const QJsonObject json = result.json();
    // A full block: 77 values, checksum ok, firmware 100 and no warnings.
    QCOMPARE(json.value(QStringLiteral("count")).toInt(), 77);
    QCOMPARE(json.value(QStringLiteral("checksum")).toString(), QStringLiteral("ok"));
    QCOMPARE(json.value(QStringLiteral("firmware")).toInt(), 100);
    QCOMPARE(json.value(QStringLiteral("warnings")).toArray().size(), 0);
    const QJsonObject file = run({QStringLiteral("show"), QStringLiteral("--json"),
                                  fixture(QStringLiteral("settings_quirks.qd2"))})
                                 .json();
    // StartAmp read from the device must equal what show gives for the file the simulator was
    // started from.
    QCOMPARE(json.value(QStringLiteral("fixed")).toObject().value(QStringLiteral("StartAmp")),
             file.value(QStringLiteral("fixed")).toObject().value(QStringLiteral("StartAmp")));
    QVERIFY(QFile::exists(saved));
}

void TestCli::readsShortBlockWithoutChecksum()
{
    QProcess simulator;
    // A 43-value block with firmware given as 7.0, which the JSON reports as 70.
    const QString device =
        startSimulator(simulator, {QStringLiteral("--length"), QStringLiteral("43"),
                                   QStringLiteral("--firmware"), QStringLiteral("7.0")});
    QVERIFY(!device.isEmpty());
    const Result result =
        runWithBlock(simulator, device,
                     {QStringLiteral("read"), QStringLiteral("--device"), device,
                      QStringLiteral("--json"), QStringLiteral("--timeout"), QStringLiteral("20")});
    simulator.terminate();
    simulator.waitForFinished();
    QCOMPARE(result.exitCode, 0); // warnings do not fail a read
    const QJsonObject json = result.json();
    QCOMPARE(json.value(QStringLiteral("count")).toInt(), 43);
    QCOMPARE(json.value(QStringLiteral("checksum")).toString(), QStringLiteral("none"));
    QCOMPARE(json.value(QStringLiteral("firmware")).toInt(), 70);
    const QJsonArray warnings = json.value(QStringLiteral("warnings")).toArray();
    // There is one warning, and it mentions 7.2, both in the JSON and on stderr.
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().toString().contains(QStringLiteral("7.2")));
    QVERIFY(result.err.contains(QStringLiteral("7.2")));
}

void TestCli::writeIsReadBackAndLogged()
{
    QProcess simulator;
    const QString device = startSimulator(simulator, {});
    QVERIFY(!device.isEmpty());
    const QString database = m_folder.file(QStringLiteral("DataQ2.db"));
    // Counted before the write, because earlier tests or runs may already have logged to the same
    // DataQ2.db.
    const int recordsBefore = countLogRecords(database);
    QVERIFY(recordsBefore >= 0);
    const QString setup = fixture(QStringLiteral("settings_quirks.qd2"));
    const Result written =
        runWithBlock(simulator, device,
                     {QStringLiteral("write"), QStringLiteral("--device"), device, setup,
                      QStringLiteral("--json"), QStringLiteral("--timeout"), QStringLiteral("20")});
    QCOMPARE(written.exitCode, 0);
    QString simulatorOutput;
    // QTRY re-evaluates the condition until it holds or 5 s pass. The += keeps what every try
    // read, so a message split across two reads is still found.
    QTRY_VERIFY_WITH_TIMEOUT(
        (simulatorOutput += QString::fromUtf8(simulator.readAllStandardOutput()))
            .contains(QStringLiteral("checksum ok")),
        5000);

    // The same simulator is read back, so the values come from the write just made.
    const Result readBack =
        runWithBlock(simulator, device,
                     {QStringLiteral("read"), QStringLiteral("--device"), device,
                      QStringLiteral("--json"), QStringLiteral("--timeout"), QStringLiteral("20")});
    simulator.terminate();
    simulator.waitForFinished();
    QCOMPARE(readBack.exitCode, 0);
    const QJsonObject read = readBack.json();
    // The file's Turbo 300 is beyond the 0..9 of the control: the nearest limit went out.
    QCOMPARE(read.value(QStringLiteral("fixed")).toObject().value(QStringLiteral("Turbo")).toInt(),
             9);
    // The write's JSON lists the clamping under adjusted, with sent as the value that went to the
    // controller.
    const QJsonArray adjusted = written.json().value(QStringLiteral("adjusted")).toArray();
    QVERIFY(adjusted.contains(QJsonObject{{QStringLiteral("key"), QStringLiteral("Turbo")},
                                          {QStringLiteral("file"), 300},
                                          {QStringLiteral("sent"), 9}}));
    QVERIFY(written.json().value(QStringLiteral("logged")).toBool());
    // The controller keeps what the file does not hold, and gets what the write reported.
    QCOMPARE(
        read.value(QStringLiteral("fixed")).toObject().value(QStringLiteral("BrakeMax")),
        written.json().value(QStringLiteral("fixed")).toObject().value(QStringLiteral("BrakeMax")));

    // The write added one record; a program folder used before may hold others.
    QCOMPARE(countLogRecords(database), recordsBefore + 1);
}

namespace {

// A data folder of its own with a fresh data log; false when it cannot be made.
bool freshDataFolder(const QString &folder)
{
    // Any earlier content is removed first, so runs kept by earlier rows do not count.
    QDir(folder).removeRecursively();
    const QString db = folder + QStringLiteral("/DataQ2.db");
    return QDir().mkpath(folder) && makeDatabase(db);
}

void keepRun(TDbConnection &log, const QString &car, int maxMotorTemp, int eeprom, int pinion,
             const QDateTime &when)
{
    // The run is built from three values and the car; every other value of the run is left to
    // runOfRead.
    const TRunRecord run = runOfRead({{ParamId::MaxMotorTemp, maxMotorTemp},
                                      {ParamId::EEProm, eeprom},
                                      {ParamId::Pinion, pinion}},
                                     car);
    // A failing QCOMPARE in this helper returns from the helper only, and QTest still marks the
    // test as failed.
    QCOMPARE(RecordRun(log, run, when), RunRecording::Recorded);
}

} // namespace

void TestCli::historyListsRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("runs"); // in the JSON or the CSV lines after the header
    // Three runs are kept: Buggy the day before noon, Truggy a minute before noon, and Buggy at
    // noon.
    QTest::newRow("all") << QStringList{"--json"} << 0 << 3;
    // --car buggy matches Buggy whatever the case, which gives 2 runs.
    QTest::newRow("one car") << QStringList{"--json", "--car", "buggy"} << 0 << 2;
    // --since the noon run's day leaves out the run of the day before, which gives 2.
    QTest::newRow("since") << QStringList{"--json", "--since", "2026-06-13"} << 0 << 2;
    QTest::newRow("csv") << QStringList{"--csv"} << 0 << 3;
    // Month 13 is no day, and --json together with --csv is refused. A runs value of -1 means only
    // the exit code is checked.
    QTest::newRow("bad day") << QStringList{"--since", "2026-13-01"} << 2 << -1;
    QTest::newRow("json and csv") << QStringList{"--json", "--csv"} << 2 << -1;
}

void TestCli::historyListsRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(int, runs);
    const QString folder = m_folder.file(QStringLiteral("history"));
    QVERIFY(freshDataFolder(folder));
    {
        // The connection lives in this block only, so it is closed before the program opens the
        // same file.
        TDbConnection log;
        QVERIFY(OpenDatabase(log, folder + QStringLiteral("/DataQ2.db")));
        const QDateTime noon(QDate(2026, 6, 13), QTime(12, 0, 0));
        keepRun(log, QStringLiteral("Buggy"), 60, 10, 20, noon.addDays(-1));
        keepRun(log, QStringLiteral("Truggy"), 65, 11, 20, noon.addSecs(-60));
        keepRun(log, QStringLiteral("Buggy"), 72, 12, 21, noon);
    }
    const Result result =
        run(QStringList{QStringLiteral("--data-folder"), folder, QStringLiteral("history")} +
            arguments);
    QCOMPARE(result.exitCode, exitCode);
    if (runs < 0)
        return;
    // CSV is a header plus one line per run, newest last, and that line ends with its pinion
    // change.
    if (arguments.contains(QStringLiteral("--csv"))) {
        const QStringList lines = result.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), runs + 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("when,car,place,motor,firmware,")));
        QVERIFY2(lines.last().endsWith(QStringLiteral(",Pinion 20 → 21")),
                 qPrintable(lines.last()));
        return;
    }
    const QJsonArray list = result.json().value(QStringLiteral("runs")).toArray();
    QCOMPARE(list.size(), runs);
    // The list is oldest first, so its last entry is the noon run.
    const QJsonObject newest = list.last().toObject();
    QCOMPARE(newest.value(QStringLiteral("when")).toString(),
             QStringLiteral("2026-06-13T12:00:00"));
    QCOMPARE(newest.value(QStringLiteral("car")).toString(), QStringLiteral("Buggy"));
    QCOMPARE(newest.value(QStringLiteral("drive"))
                 .toObject()
                 .value(QStringLiteral("MaxMotorTemp"))
                 .toInt(),
             72);
    // drive holds DisCapacity even though keepRun gave it no value.
    QVERIFY(
        newest.value(QStringLiteral("drive")).toObject().contains(QStringLiteral("DisCapacity")));
    // Against the run before in the list: the Truggy's, or with --car the Buggy's of the day
    // before; both had pinion 20.
    QCOMPARE(newest.value(QStringLiteral("changes")).toArray(),
             QJsonArray({QJsonObject{{QStringLiteral("key"), QStringLiteral("Pinion")},
                                     {QStringLiteral("before"), 20},
                                     {QStringLiteral("after"), 21}}}));
}

void TestCli::readKeepsTheRunUnlessTold_data()
{
    QTest::addColumn<bool>("noRecord");
    QTest::newRow("kept") << false;
    QTest::newRow("--no-record") << true;
}

void TestCli::readKeepsTheRunUnlessTold()
{
    QFETCH(bool, noRecord);
    const QString folder = m_folder.file(QStringLiteral("reads"));
    QVERIFY(freshDataFolder(folder));
    QProcess simulator;
    const QString device = startSimulator(simulator, {});
    QVERIFY(!device.isEmpty());
    // The run goes to a fresh data folder, so history afterwards holds only what this read kept.
    QStringList arguments{QStringLiteral("--data-folder"),
                          folder,
                          QStringLiteral("read"),
                          QStringLiteral("--device"),
                          device,
                          QStringLiteral("--json"),
                          QStringLiteral("--timeout"),
                          QStringLiteral("20")};
    arguments << QStringLiteral("--car") << QStringLiteral("Buggy");
    if (noRecord)
        arguments << QStringLiteral("--no-record");
    const Result result = runWithBlock(simulator, device, arguments);
    simulator.terminate();
    simulator.waitForFinished();
    QCOMPARE(result.exitCode, 0);
    // Both the recorded flag in the read's JSON and the number of runs in history must follow
    // --no-record: 0 runs with it and 1 without.
    QCOMPARE(result.json().value(QStringLiteral("recorded")).toBool(), !noRecord);
    const Result history = run({QStringLiteral("--data-folder"), folder, QStringLiteral("history"),
                                QStringLiteral("--json")});
    const QJsonArray runs = history.json().value(QStringLiteral("runs")).toArray();
    QCOMPARE(runs.size(), noRecord ? 0 : 1);
    if (!noRecord)
        QCOMPARE(runs.first().toObject().value(QStringLiteral("car")).toString(),
                 QStringLiteral("Buggy"));
}

void TestCli::readTimesOut()
{
    QProcess simulator;
    const QString device = startSimulator(simulator, {});
    QVERIFY(!device.isEmpty());
    // No Enter is sent, so no block comes and the read must give up after its 1 s.
    const Result result = run({QStringLiteral("read"), QStringLiteral("--device"), device,
                               QStringLiteral("--timeout"), QStringLiteral("1")});
    // Closing stdin lets the simulator end.
    simulator.closeWriteChannel();
    simulator.waitForFinished();
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("no block from the controller within 1 s")),
             qPrintable(result.err));
}

void TestCli::failedSaveIsReportedOnce()
{
    // The folder none/ does not exist, so the output cannot be created.
    const QString out = m_folder.file(QStringLiteral("none/out.qd2"));
    const Result result =
        run({QStringLiteral("convert"), fixture(QStringLiteral("setup_heat1.qd2")), out});
    // The whole stderr is one line: program name, path, and the system's text for the missing
    // folder.
    QCOMPARE(result.exitCode, 1);
    // With the system's reason.
    QCOMPARE(result.err, QStringLiteral("zqpyrant: ") + out +
                             QStringLiteral(": cannot be written: No such file or directory\n"));
}

void TestCli::readRefusesUnusableOutputBeforeWaiting_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");
    // m_folder itself stands for a folder given as output.
    QTest::newRow("folder") << m_folder.path() << "is a folder, not a settings file";
    QTest::newRow("missing folder")
        << m_folder.file(QStringLiteral("none/read.qd2")) << "the folder does not exist";
    // Removed first because mkfifo fails on a name that already exists.
    const QString fifo = m_folder.file(QStringLiteral("pipe-out.qd2"));
    QFile::remove(fifo);
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO") << fifo
                          << "The name is not a regular file (a device, FIFO or socket); nothing "
                             "was written.";
}

// The block comes only when the user plugs the controller in: a file that cannot be saved is
// refused before that, not after the read.
void TestCli::readRefusesUnusableOutputBeforeWaiting()
{
    QFETCH(QString, out);
    QFETCH(QString, message);
    QProcess simulator;
    const QString device = startSimulator(simulator, {});
    QVERIFY(!device.isEmpty());
    // The device is real, but no Enter is sent. If the output were checked only after waiting, the
    // 2 s timeout message would appear too, so the exact stderr proves the output check came
    // first.
    const Result result =
        run({QStringLiteral("read"), QStringLiteral("--device"), device, QStringLiteral("--out"),
             out, QStringLiteral("--timeout"), QStringLiteral("2")});
    simulator.closeWriteChannel();
    simulator.waitForFinished();
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("zqpyrant: ") + out + QStringLiteral(": ") + message +
                             QLatin1Char('\n'));
}

// A device given by path is named by that path, not by the number it got in memory.
void TestCli::busyDeviceIsNamedByItsPath()
{
    QProcess simulator;
    const QString device = startSimulator(simulator, {});
    QVERIFY(!device.isEmpty());
    QProcess first;
    first.start(m_program, {QStringLiteral("read"), QStringLiteral("--device"), device,
                            QStringLiteral("--timeout"), QStringLiteral("20")});
    // first must hold the device before the second read starts; otherwise the second read could
    // get it.
    QVERIFY(waitUntilReading(first, device));
    // The second read of the same path, with a 1 s timeout, meets the device that first holds.
    const Result second = run({QStringLiteral("read"), QStringLiteral("--device"), device,
                               QStringLiteral("--timeout"), QStringLiteral("1")});
    // Enter then lets first get its block and end, which it must do within 20 s.
    simulator.write("\n");
    simulator.waitForBytesWritten();
    QVERIFY(first.waitForFinished(20000));
    simulator.closeWriteChannel();
    simulator.waitForFinished();
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.err.contains(QStringLiteral("Not Connected Port ") + device),
             qPrintable(second.err));
    // No COM number may appear, because the device was named by its path.
    QVERIFY2(!second.err.contains(QStringLiteral("COM")), qPrintable(second.err));
    QVERIFY2(second.err.contains(QStringLiteral("Another program has the port open")),
             qPrintable(second.err));
}

void TestCli::savesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("target");
    // An empty message marks the one row where the save must succeed.
    QTest::addColumn<QString>("message"); // empty when saved
    QTest::newRow("link to regular") << "link to regular"
                                     << "";
    QTest::newRow("link to device") << "link to device"
                                    << "is a link to";
    QTest::newRow("FIFO") << "FIFO"
                          << "is not a regular file (a device, FIFO or socket)";
    QTest::newRow("link to FIFO") << "link to FIFO"
                                  << "is a link to";
    QTest::newRow("folder") << "folder"
                            << "is a folder";
}

// convert saves a regular file only: through a link to one it saves that file and keeps the
// link; a device, FIFO or folder is refused before anything is written and stays as it was.
void TestCli::savesOnlyRegularFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    TempFolder dir;
    // regular.qd2 starts as "old". Only the link-to-regular row may change it.
    const QString regular = dir.write(QStringLiteral("regular.qd2"), "old");
    const QString device = dir.file(QStringLiteral("device"));
    const QString fifo = dir.file(QStringLiteral("fifo.qd2"));
    const QString link = dir.file(QStringLiteral("out.qd2"));
    // The FIFO is made in every row, so its kind can be checked after each run.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QString out = link;
    if (target == QLatin1String("link to regular"))
        QVERIFY(QFile::link(regular, link));
    else if (target == QLatin1String("link to device")) {
        // Making a device node needs root here; without one the row is skipped.
        if (!makeDeviceNode(device))
            QSKIP("device nodes can be made only as root");
        QVERIFY(QFile::link(device, link));
    } else if (target == QLatin1String("link to FIFO"))
        QVERIFY(QFile::link(fifo, link));
    else if (target == QLatin1String("FIFO"))
        out = fifo;
    else
        out = dir.path();
    // The kind of out is taken before the run and compared after it: a link stays a link, a FIFO a
    // FIFO, a folder a folder.
    const char kindBefore = entryKind(out);
    const Result result =
        run({QStringLiteral("convert"), fixture(QStringLiteral("settings_quirks.qd2")), out});
    QCOMPARE(entryKind(out), kindBefore);
    // The FIFO must still be a FIFO, also when it was reached through a link.
    QCOMPARE(entryKind(fifo), 'p');
    if (message.isEmpty()) {
        QCOMPARE(result.exitCode, 0);
        QFile saved(regular);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Through the link, the converted settings must reach regular.qd2.
        QVERIFY(saved.readAll().contains("[QuorixData]"));
        return;
    }
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("nothing was written")), qPrintable(result.err));
    // 'c' is the kind of a character device, and the node must still be one.
    if (target == QLatin1String("link to device"))
        QCOMPARE(entryKind(device), 'c');
}

void TestCli::writeProtectedFileIsNotReplaced_data()
{
    QTest::addColumn<QStringList>("arguments"); // {out} is the write-protected file
    QTest::addColumn<QString>("out");           // its name in a folder everyone may write
    QTest::addColumn<QString>("reason");
    // The English reason expected for every row but the German one.
    const QString english = "The file is write protected; nothing was written.";
    const QString setup = fixture(QStringLiteral("setup_sheet.qd2"));
    QTest::newRow("convert to .qd2")
        << QStringList{"convert", setup, "{out}"} << "out.qd2" << english;
    QTest::newRow("convert to .sct")
        << QStringList{"convert", setup, "{out}"} << "out.sct" << english;
    QTest::newRow("convert to .qda, German")
        << QStringList{"--lang", "de", "convert", setup, "{out}"} << "out.qda"
        << "Die Datei ist schreibgeschützt; nichts wurde geschrieben.";
    // read gets a device that does not exist and still has to report the protected output, so the
    // output is checked before the device.
    QTest::newRow("read --out") << QStringList{"read",  "--device", "/dev/zq-none",
                                               "--out", "{out}",    "--timeout",
                                               "1"}
                                << "out.qd2" << english;
    QTest::newRow("sheet --pdf") << QStringList{"sheet", setup, "--pdf", "{out}"} << "out.pdf"
                                 << english;
    QTest::newRow("sheet --html") << QStringList{"sheet", setup, "--html", "{out}"} << "out.html"
                                  << english;
}

// A file its user may not write is not replaced through its writable folder by any command
// that saves: the command ends with 1, names the file and why, and the file stays as it was.
// Run as an ordinary user, for whom the modes count.
void TestCli::writeProtectedFileIsNotReplaced()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, reason);
    openToEveryone(m_folder);
    const QString folder = m_folder.file(QStringLiteral("everyone/"));
    QVERIFY(QDir().mkpath(folder));
    // 0x7777 sets read, write and execute for owner, user, group and others in Qt's flag layout,
    // so anyone may write in this folder.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    const QString path = folder + out;
    const QByteArray old = "[AddData]\r\nCar=theirs\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    // The file is made read-only for everyone, its owner included.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // {out} in any argument becomes the full path of the protected file.
    arguments.replaceInStrings(QStringLiteral("{out}"), path);

    QProcess process;
    // The ordinary-user setup is applied before start, since the process's user is fixed when it
    // starts.
    startAsOrdinaryUser(process);
    process.start(m_program, arguments);
    process.closeWriteChannel();
    const Result result = finish(process, 30000);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray after = written.readAll();
    // The folder is removed before the checks, so a failing check leaves nothing behind.
    QVERIFY(QDir(folder).removeRecursively());

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("zqpyrant: ") + path + QStringLiteral(": ") + reason +
                             QLatin1Char('\n'));
    // The content must be byte for byte the old one.
    QCOMPARE(after, old);
}

namespace {

// A copy of zqpyrant in <root>/bin beside <root>/share/zqpyrant, as installed, so that its
// user's files go to the per-user folders whoever runs it; HOME is <root>/home, empty.
struct InstalledCopy
{
    // Makes bin/, share/zqpyrant and home below root, then copies the program and a fresh data
    // log. ok is true only when both of those succeed; root already exists when this body runs.
    explicit InstalledCopy(const QString &program)
    {
        QDir().mkpath(root.file(QStringLiteral("bin")));
        QDir().mkpath(root.file(QStringLiteral("share/zqpyrant")));
        QDir().mkpath(home());
        ok = QFile::copy(program, this->program()) &&
             makeDatabase(root.file(QStringLiteral("share/zqpyrant/DataQ2.db")));
    }
    QString program() const { return root.file(QStringLiteral("bin/zqpyrant")); }
    QString home() const { return root.file(QStringLiteral("home")); }
    // HOME points at the empty home, and the XDG variables and ZQPYRANT_DATA_FOLDER are removed,
    // so nothing from the test's own environment steers where the copy keeps its files.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "ZQPYRANT_DATA_FOLDER"})
            env.remove(QString::fromLatin1(name));
        return env;
    }
    // Runs the copy with that environment and no input, waiting up to 30 s.
    Result run(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program(), arguments);
        process.closeWriteChannel();
        return finish(process, 30000);
    }

    TempFolder root;
    bool ok = false;
};

} // namespace

void TestCli::helpAndVersionMakeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // on standard output
    QTest::addColumn<bool>("makes");       // makes the user's folders
    // Each help row expects a text on standard output and an untouched home.
    QTest::newRow("--help") << QStringList{"--help"} << "Settings (\"ZQ Tool.ini\")" << false;
    QTest::newRow("German --help") << QStringList{"--lang", "de", "--help"} << "Befehle:" << false;
    QTest::newRow("--version") << QStringList{"--version"} << "zqpyrant " << false;
    QTest::newRow("ports --help") << QStringList{"ports", "--help"} << "SerialPorts" << false;
    QTest::newRow("write --help") << QStringList{"write", "--help"} << "--device" << false;
    QTest::newRow("restore --help") << QStringList{"restore", "--help"} << "--device" << false;
    // The same copy does make them when it keeps something there.
    QTest::newRow("ports") << QStringList{"ports"} << "COM1" << true;
}

// Asking for help or the version leaves the user's home as it was: no folder is made and no
// log database copied.
void TestCli::helpAndVersionMakeNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(bool, makes);
    const InstalledCopy installed(m_program);
    QVERIFY(installed.ok);
    const Result result = installed.run(arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(expected), qPrintable(result.out));
    // Hidden entries count too, since the per-user folders begin with a dot.
    const QStringList made =
        QDir(installed.home())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Home must stay empty for help and version. ports must leave entries there, among them the
    // copied data log.
    QCOMPARE(!made.isEmpty(), makes);
    if (makes)
        QVERIFY(
            QFile::exists(installed.home() + QStringLiteral("/.local/share/zqpyrant/DataQ2.db")));
}

// The settings kept beside the program before it was installed there go along to the
// per-user folder on the first run, which says so once on standard error.
void TestCli::settingsBesideTheProgramAreTakenOverOnce()
{
    const InstalledCopy installed(m_program);
    QVERIFY(installed.ok);
    // The old ini lies in bin/, beside the program.
    const QString beside = installed.root.file(QStringLiteral("bin/ZQ Tool.ini"));
    const QByteArray settings =
        "[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM7=/dev/zq-taken-over\r\n";
    installed.root.write(QStringLiteral("bin/ZQ Tool.ini"), settings);
    // The per-user place the settings must move to, below HOME's .config.
    const QString own = installed.home() + QStringLiteral("/.config/zqpyrant/ZQ Tool.ini");

    const Result first = installed.run({QStringLiteral("ports")});
    QCOMPARE(first.exitCode, 0);
    // The first run's whole stderr must be this one notice.
    QCOMPARE(first.err, QStringLiteral("zqpyrant: The settings in \"") + beside +
                            QStringLiteral("\" (language, port numbers, recent files) were taken "
                                           "over. The program keeps them in \"") +
                            own + QStringLiteral("\" from now on; the old file stays as it is.\n"));
    QVERIFY2(first.out.contains(QStringLiteral("/dev/zq-taken-over")), qPrintable(first.out));
    QFile copy(own);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QVERIFY(copy.readAll().contains("COM7=/dev/zq-taken-over"));

    // The second run must say nothing, and the old file must be unchanged.
    const Result second = installed.run({QStringLiteral("ports")});
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.err.isEmpty(), qPrintable(second.err));
    QFile old(beside);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), settings);
}

void TestCli::settingsFileThatIsAFifoDoesNotHold_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ports") << QStringList{"ports"};
    QTest::newRow("read") << QStringList{"read", "--port", "3", "--timeout", "1"};
}

// A FIFO named "ZQ Tool.ini" is no settings file: the command ends as it would without one.
void TestCli::settingsFileThatIsAFifoDoesNotHold()
{
    QFETCH(QStringList, arguments);
    TempFolder folder;
    const QString program = folder.file(QStringLiteral("zqpyrant"));
    QVERIFY(QFile::copy(m_program, program));
    const QString ini = folder.file(QStringLiteral("ZQ Tool.ini"));
    QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
    // The process gets 20 s and the guard 10 s. After the run, released() must still be false and
    // the ini still a FIFO.
    const FifoGuard guard(ini, 10000);
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    const Result result = finish(process, 20000);
    QVERIFY(!guard.released());
    // ports ends with 0, while read of COM3 may end with 1. Either counts as ending normally,
    // whereas running out of time would give -1.
    QVERIFY2(result.exitCode == 0 || result.exitCode == 1, qPrintable(result.err));
    QCOMPARE(entryKind(ini), 'p');
}

void TestCli::writeProtectedSettingsStopWithTheReason_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // {folder} is the data folder, ending with '/'
    // {folder} is filled after the run with the data folder, which ends with '/'.
    const QString fileProtected = "File \"{folder}ZQ Tool.ini\" is write protected!";
    QTest::newRow("ports") << QStringList{"ports"} << true << false << 1 << fileProtected;
    QTest::newRow("ports --explain")
        << QStringList{"ports", "--explain"} << true << false << 1 << fileProtected;
    // Rows that use a port number need the ini, so they stop on it.
    QTest::newRow("read by number") << QStringList{"read", "--port", "3", "--timeout", "1"} << true
                                    << false << 1 << fileProtected;
    QTest::newRow("write by number, German")
        << QStringList{"--lang", "de", "write", "--port", "3", fixture("settings_quirks.qd2")}
        << true << false << 1 << "Datei \"{folder}ZQ Tool.ini\" ist schreibgeschützt!";
    QTest::newRow("no settings file, folder protected")
        << QStringList{"ports"} << false << false << 1
        << "Directory \"{folder}\" is write protected! Missing file \"{folder}ZQ Tool.ini\".";
    // A protected file is not replaced through the folder, as the desktop program keeps it.
    QTest::newRow("folder writable")
        << QStringList{"ports", "--explain"} << true << true << 1 << fileProtected;
    // What keeps nothing in the program's folders goes on.
    QTest::newRow("show") << QStringList{"show", fixture("settings_quirks.qd2")} << true << false
                          << 0 << "";
    // read by path needs no port number, so its error is about the device, not the ini; show,
    // above it, keeps nothing and ends with 0.
    QTest::newRow("read by path") << QStringList{"read", "--device", "/dev/zq-none"} << true
                                  << false << 1 << "/dev/zq-none is not an available serial device";
}

// The settings file that keeps the port numbers cannot be written: zqpyrant says so in the
// desktop program's words and does nothing, as that program does not start. Run as an
// ordinary user, for whom the modes count.
void TestCli::writeProtectedSettingsStopWithTheReason()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, settingsFile);
    QFETCH(bool, folderWritable);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    openToEveryone(m_folder);
    const QString folder = m_folder.file(QStringLiteral("locked/"));
    QVERIFY(QDir().mkpath(folder));
    const QString ini = folder + QStringLiteral("ZQ Tool.ini");
    const QByteArray settings = "[Language]\r\nLanguage=E\r\n[SerialPorts]\r\nCOM3=/dev/zq-3\r\n";
    // When the row has a settings file, it is made read-only for everyone.
    if (settingsFile) {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(settings) == settings.size());
        f.close();
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // Read and enter for everyone; write bits are added only in the folderWritable row.
    const QFileDevice::Permissions readable = QFile::ReadOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(folder, folderWritable ? readable | QFile::WriteOwner |
                                                               QFile::WriteGroup | QFile::WriteOther
                                                         : readable));
    QProcess process;
    startAsOrdinaryUser(process);
    process.start(m_program, QStringList{QStringLiteral("--data-folder"), folder} + arguments);
    process.closeWriteChannel();
    const Result result = finish(process, 30000);
    // Owner write is given back so the ini and the folder can be removed.
    QFile::setPermissions(folder, readable | QFile::WriteOwner);
    QFile::remove(ini);
    QVERIFY(QDir(folder).removeRecursively());

    QCOMPARE(result.exitCode, exitCode);
    message.replace(QStringLiteral("{folder}"), folder);
    if (message.isEmpty()) {
        QVERIFY2(!result.err.contains(QStringLiteral("protect")), qPrintable(result.err));
    } else {
        QVERIFY2(result.err.contains(QStringLiteral("zqpyrant: ") + message),
                 qPrintable(result.err));
        // A stop must be exactly one line on stderr.
        QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    }
}

// QTEST_GUILESS_MAIN makes a QCoreApplication and runs every test slot of TestCli. The moc output
// is included here because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
