/*
 * Tests for loading and saving the program settings file "ZQ Tool.ini". Each test writes a fixture
 * or literal bytes into a TempFolder and calls LoadProgramSettings or SaveProgramSettings. Some
 * calls go on a path with a StoredProgramSettings; others go through GlobalConfig, TObject_Quorix
 * and LinkSession together. A ScriptedPrompt created before the call collects the messages shown,
 * and the tests check its count and text. They then compare the resulting fields or the written
 * bytes. The cases cover defaults, a Windows-1252 round trip, malformed values, missing, huge or
 * unreadable files backed up as dated copies, and write-protected files and folders.
 */
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/programsettingsio.h"
#include "commands/startchecks.h"
#include "files/history.h"
#include "files/memini.h"
#include "files/programsettings.h"
#include "files/windowplacement.h"
#include "link/linksession.h"
#include "link/portmap.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <cmath>

namespace {
// A file that cannot be opened yields an empty array, so comparing it against expected content
// fails instead of throwing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const char *name)
{
    // ZQ_FIXTURES is joined with the name to give the fixture path; a missing fixture reads as
    // empty.
    return readAll(QStringLiteral(ZQ_FIXTURES "/") + QLatin1String(name));
}

StoredProgramSettings startValues()
{
    StoredProgramSettings s;
    // Both folders get a marker value, so a test can tell whether loading overwrote them or left
    // them alone, as in the language-only case where they stay "/opt/zq/".
    s.StandardFolder = s.LastFolder = QStringLiteral("/opt/zq/");
    return s;
}
} // namespace

class TestProgramSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // initTestCase runs once before all tests; if this QVERIFY fails, QtTest runs none of the test
    // functions.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }
    // init runs before every test, so a letter changed by one test, such as "D" loaded in
    // runsForTheProgram, does not leak into the next.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void languageOnlyFileGivesDefaultsAndIsCompleted();
    void readsAndRewritesFileOfOriginalPlatform();
    void addInformationReadOnlyWhenWanted();
    void languageLetter_data();
    void languageLetter();
    void recordDriveData_data();
    void recordDriveData();
    void colour_data();
    void colour();
    void malformedBooleanKeepsDefaultAndIsNamed();
    void missingOrHugeFileGivesDefaults_data();
    void missingOrHugeFileGivesDefaults();
    void failedSaveKeepsOldFile();
    void unreadableFileIsKeptBeforeItIsReplaced_data();
    void unreadableFileIsKeptBeforeItIsReplaced();
    void savesIntoReadOnlyFolder();
    void runsForTheProgram();
    void lastAddInformationOnlyWhenWanted();
    void firstShowTakesPortAndControllerGeneration_data();
    void firstShowTakesPortAndControllerGeneration();
};

void TestProgramSettings::languageOnlyFileGivesDefaultsAndIsCompleted()
{
    TempFolder dir;
    const QString path =
        dir.write(QStringLiteral("ZQ Tool.ini"), fixture("zqtool_language_only.ini"));
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    // Set to 10 so the check below shows that loading replaces it with 1 rather than keeping the
    // caller's value.
    s.SendInterval = 10;
    QString columnsSection;
    // The callback receives the section that holds the column layout; the test only records its
    // name.
    LoadProgramSettings(path, s,
                        [&](const TMemINI &, const QString &section) { columnsSection = section; });
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(columnsSection, QStringLiteral("Quorix"));
    QCOMPARE(s.Settings, TProgramSettings());
    QCOMPARE(s.LanguageLetter, QStringLiteral("D"));
    QCOMPARE(s.LastFolder, QStringLiteral("/opt/zq/"));
    QCOMPARE(s.StandardFolder, QStringLiteral("/opt/zq/"));
    QCOMPARE(s.LastComPort, quint8(1));
    QCOMPARE(s.LogData, true);
    QCOMPARE(s.TimeRange, 0);
    QCOMPARE(s.SendInterval, quint8(1));
    QCOMPARE(s.AddCom, quint8(5));
    QCOMPARE(s.StdPoles, 2);
    QVERIFY(s.AddInfoLoaded);
    QCOMPARE(s.AddInfo, TLastAddInformation());

    s.Settings.SoftVariant = 1; // what the first show makes of 0
    // The save callback writes ColOrder into that same section, so the saved file carries a column
    // layout and can match the fixture byte for byte.
    QVERIFY(SaveProgramSettings(path, s, [](TMemINI &store, const QString &section) {
        store.WriteString(section, QStringLiteral("ColOrder"), QStringLiteral("1|0"));
    }));
    QCOMPARE(readAll(path), fixture("zqtool_language_only_saved.ini"));
}

void TestProgramSettings::readsAndRewritesFileOfOriginalPlatform()
{
    TempFolder dir;
    const QString path =
        dir.write(QStringLiteral("ZQ Tool.ini"), fixture("zqtool_windows1252.ini"));
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    s.SendInterval = 10;
    LoadProgramSettings(path, s);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(s.LanguageLetter, QStringLiteral("D"));
    QCOMPARE(s.StandardFolder, QStringLiteral("C:\\Programme\\ZQ\\"));
    QCOMPARE(s.LastFolder, QStringLiteral("C:\\Rennen\\"));
    QCOMPARE(s.LastComPort, quint8(4)); // 260, low 8 bits
    QCOMPARE(s.LogData, false);
    QCOMPARE(s.TimeRange, 3);
    QCOMPARE(s.SendInterval, quint8(1)); // WriteIntervall=50 is never read
    QCOMPARE(s.AddCom, quint8(7));
    QCOMPARE(s.StdPoles, 4);
    TProgramSettings expected;
    expected.BackgroundColour = 0x00FF8000;
    expected.ShowBanner = false;
    expected.LoadLastAddInfo = true;
    expected.ShowReadWriteLog = true;
    expected.SoftVariant = 2;
    expected.ShowTempOffWarning = false;
    expected.ShowConnectMessage = false;
    expected.AdvancedView = true;
    expected.SimpleView = false;
    QCOMPARE(s.Settings, expected);
    QCOMPARE(s.AddInfo.Place, QStringLiteral("Nürburgring"));
    QCOMPARE(s.AddInfo.Car, QStringLiteral("Müller ß"));
    QCOMPARE(s.AddInfo.Comment, QStringLiteral(" fast"));
    QCOMPARE(s.AddInfo.Motor, QStringLiteral("13.5T"));
    QCOMPARE(s.AddInfo.Pinion, 23);
    QCOMPARE(s.AddInfo.MainGear, 81);
    QCOMPARE(s.AddInfo.InternalGearRatio, 2.5);
    // An absent diameter stays NaN, and QCOMPARE never finds NaN equal to NaN, so std::isnan is
    // used.
    QVERIFY(std::isnan(s.AddInfo.TireDiameter));

    // Written back in place: other owners' sections and the comment stay, still
    // Windows-1252, so the file goes on working on the original platform.
    QVERIFY(SaveProgramSettings(path, s));
    QCOMPARE(readAll(path), fixture("zqtool_windows1252_saved.ini"));
}

void TestProgramSettings::addInformationReadOnlyWhenWanted()
{
    TempFolder dir;
    // LoadlastAddInfo=False means the AddInformation section is not read, though it exists.
    const QString path = dir.write(QStringLiteral("ZQ Tool.ini"),
                                   "[User]\r\nLoadlastAddInfo=False\r\n[AddInformation]\r\n"
                                   "Car=Old\r\nPinion=20\r\n");
    StoredProgramSettings s = startValues();
    LoadProgramSettings(path, s);
    QVERIFY(!s.AddInfoLoaded);
    QCOMPARE(s.AddInfo, TLastAddInformation());

    s.AddInfo.Car = QStringLiteral("New");
    QVERIFY(SaveProgramSettings(path, s));
    TMemINI store;
    store.LoadFromFile(path);
    QCOMPARE(store.ReadString(QStringLiteral("AddInformation"), QStringLiteral("Car"), QString()),
             QStringLiteral("New"));
    // The default -1 shows the key was written: the save puts out the in-memory AddInfo whole, so
    // Pinion=20 becomes 0 even though it was never loaded.
    QCOMPARE(store.ReadInteger(QStringLiteral("AddInformation"), QStringLiteral("Pinion"), -1), 0);
}

void TestProgramSettings::languageLetter_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("letter");
    // The full word "Deutsch" maps to "D"; an empty value or a missing key also gives "D", while
    // any other letter is kept as written, case included.
    QTest::newRow("Deutsch") << QByteArray("[Language]\nLanguage=Deutsch\n") << "D";
    QTest::newRow("E") << QByteArray("[Language]\nLanguage=E\n") << "E";
    QTest::newRow("lower case kept") << QByteArray("[Language]\nLanguage=d\n") << "d";
    QTest::newRow("other letter kept") << QByteArray("[Language]\nLanguage=I\n") << "I";
    QTest::newRow("empty value") << QByteArray("[Language]\nLanguage=\n") << "D";
    QTest::newRow("missing key") << QByteArray("[User]\nShowBanner=1\n") << "D";
}

void TestProgramSettings::languageLetter()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, letter);
    TempFolder dir;
    StoredProgramSettings s = startValues();
    // Preset to "X" so that every row proves loading always assigns the letter rather than keeping
    // the previous one.
    s.LanguageLetter = QStringLiteral("X");
    LoadProgramSettings(dir.write(QStringLiteral("ZQ Tool.ini"), content), s);
    QCOMPARE(s.LanguageLetter, letter);
}

void TestProgramSettings::colour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    // Up to eight hex digits with no prefix are parsed, e.g. 0x002AC4F0 = 2802928; anything else
    // falls back to StandardColour.
    QTest::newRow("standard") << "002AC4F0" << quint32(2802928);
    QTest::newRow("lower case") << "00ff8000" << quint32(0x00FF8000);
    QTest::newRow("short") << "FF" << quint32(0xFF);
    QTest::newRow("not hexadecimal") << "blue" << StandardColour;
    QTest::newRow("empty") << "" << StandardColour;
    QTest::newRow("prefixed") << "0x10" << StandardColour;
    QTest::newRow("too long") << "1002AC4F0" << StandardColour;
}

void TestProgramSettings::colour()
{
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    QCOMPARE(colourFromText(text), colour);
    // Every parsed value, StandardColour included, must survive a round trip through colourText.
    QCOMPARE(colourFromText(colourText(colour)), colour);
    // colourText always pads to eight characters, so even 0xFF comes out at full width.
    QCOMPARE(colourText(colour).size(), 8);
}

void TestProgramSettings::malformedBooleanKeepsDefaultAndIsNamed()
{
    TempFolder dir;
    // "yes" and the empty SimpleMode are invalid, while "True" is accepted; TimeRange in another
    // section must still be read.
    const QString path = dir.write(QStringLiteral("ZQ Tool.ini"),
                                   "[User]\r\nShowBanner=yes\r\nAdvMode=True\r\nSimpleMode=\r\n"
                                   "[Quorix_General]\r\nTimeRange=2\r\n");
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    LoadProgramSettings(path, s);
    // Invalid booleans leave the defaults (true) in place rather than reading as false.
    QCOMPARE(s.Settings.ShowBanner, true);
    QCOMPARE(s.Settings.SimpleView, true);
    QCOMPARE(s.Settings.AdvancedView, true);
    QCOMPARE(s.TimeRange, 2);
    // Both bad values are reported together in a single Error prompt, in file order.
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().last().kind, PromptKind::Error);
    QCOMPARE(prompt.lastText(),
             "Error in \"" + path +
                 "\":\n\"yes\" is not a valid boolean value (key ShowBanner in section [User]).\n"
                 "\"\" is not a valid boolean value (key SimpleMode in section [User]).");
}

void TestProgramSettings::missingOrHugeFileGivesDefaults_data()
{
    QTest::addColumn<bool>("huge");
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing") << false << "WARNING: Cannot find file\n(%1)!";
    // 1048602 is 1048576 bytes of 'x' plus the 26 bytes of "[User]\r\nShowBanner=False\r\n".
    QTest::newRow("huge") << true
                          << "WARNING: Unable to load file!\n(%1)!\nThe file is 1048602 bytes "
                             "long, more than 1048576 bytes.";
}

void TestProgramSettings::missingOrHugeFileGivesDefaults()
{
    QFETCH(bool, huge);
    QFETCH(QString, warning);
    TempFolder dir;
    // dir.file only builds the path; for the "missing" row no file is created.
    const QString path = dir.file(QStringLiteral("ZQ Tool.ini"));
    if (huge)
        dir.write(QStringLiteral("ZQ Tool.ini"),
                  "[User]\r\nShowBanner=False\r\n" + QByteArray(1024 * 1024, 'x'));
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    LoadProgramSettings(path, s);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), warning.arg(path));
    // The huge file's ShowBanner=False is not applied: the whole file is rejected and defaults
    // remain.
    QCOMPARE(s.Settings, TProgramSettings());
    QCOMPARE(s.LastFolder, QStringLiteral("/opt/zq/"));
}

namespace {

// Every writer of the program settings file, and the section it writes.
enum class SettingsWriter
{
    Close,         // the program settings when the program closes
    LanguageLine,  // the start-up check on a file without a language
    PortNumber,    // a port number given to a device
    RecentFiles,   // a file added to the recent-files list
    LogWindowPlace // the read/write log window's placement
};

// Runs writer on the settings file at path; false when it wrote nothing.
bool writeWith(SettingsWriter writer, const QString &path, QByteArray &section)
{
    // Each case sets section to a header that writer must leave in the file; the caller checks for
    // it.
    switch (writer) {
    case SettingsWriter::Close:
        section = "[Language]";
        return SaveProgramSettings(path, startValues());
    case SettingsWriter::LanguageLine: {
        section = "[Language]";
        // The config is rooted at the file's folder so CheckStartConditions finds this settings
        // file.
        GlobalConfig config(QFileInfo(path).absolutePath(), QStringLiteral("1.2.3.4"));
        return CheckStartConditions(config, QLocale(QStringLiteral("en_US")));
    }
    case SettingsWriter::PortNumber: {
        section = "[SerialPorts]";
        PortMap ports(path, PortSources{QStringLiteral("/nonexistent"), false});
        // assign returning nonzero counts as having written the port number.
        return ports.assign(QStringLiteral("/dev/zq-new")) != 0;
    }
    case SettingsWriter::RecentFiles: {
        section = "[QuorixHistory]";
        THistory history(10, QStringLiteral("QuorixHistory"), path, nullptr, QStringLiteral("E"));
        history.AddFile(QStringLiteral("/race.qd2"));
        // AddFile reports no result, so this case always counts as written.
        return true;
    }
    case SettingsWriter::LogWindowPlace:
        section = "[Form_LogInOut]";
        return SaveWindowPlacement(path, QStringLiteral("Form_LogInOut"),
                                   WindowPlacement{10, 20, 300, 400, false, true});
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

void TestProgramSettings::unreadableFileIsKeptBeforeItIsReplaced_data()
{
    const QByteArray ports = "[SerialPorts]\r\nCOM5=/dev/zq5\r\n";
    // Builds UTF-16 little-endian text: the FF FE byte order mark, then each ASCII byte followed
    // by a zero byte.
    QByteArray utf16("\xff\xfe", 2);
    for (const char c : ports)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::addColumn<int>("writer");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept"); // a dated copy beside, and a warning
    const QList<std::pair<SettingsWriter, const char *>> writers{
        {SettingsWriter::Close, "close"},
        {SettingsWriter::LanguageLine, "language line"},
        {SettingsWriter::PortNumber, "port number"},
        {SettingsWriter::RecentFiles, "recent files"},
        {SettingsWriter::LogWindowPlace, "log window place"},
    };
    // Oversized content and non-text bytes must be kept as a copy; UTF-16 and empty content must
    // be read normally, with nothing copied.
    const QList<std::tuple<const char *, QByteArray, bool>> contents{
        {"over 1 MiB", ports + QByteArray(1024 * 1024, ' '), true},
        {"no text", QByteArray("\x01\x02\x00\x03garbage", 11), true},
        {"UTF-16 is read", utf16, false},
        {"empty", QByteArray(), false},
    };
    for (const auto &[writer, writerName] : writers)
        for (const auto &[contentName, content, kept] : contents) {
            // The start-up stops on a file it cannot read at all, writing nothing.
            if (writer == SettingsWriter::LanguageLine && content.size() > 1024 * 1024)
                continue;
            // Five writers times four contents, minus the one skipped pair, gives 19 rows, named
            // like "close, empty".
            QTest::addRow("%s, %s", writerName, contentName) << int(writer) << content << kept;
        }
}

// A settings file that could not be read is never replaced by any of its writers without
// first keeping it beside as a dated copy and saying so; one that is read keeps its sections.
void TestProgramSettings::unreadableFileIsKeptBeforeItIsReplaced()
{
    // The writer travels as int, since an enum column would need its own registered metatype.
    QFETCH(int, writer);
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("ZQ Tool.ini"), content);
    ScriptedPrompt prompt;
    QByteArray section;
    QVERIFY(writeWith(SettingsWriter(writer), path, section));
    // Dated copies are found by name pattern beside the settings file.
    const QStringList copies =
        QDir(dir.path()).entryList({QStringLiteral("ZQ Tool (*).ini")}, QDir::Files);
    QCOMPARE(copies.size(), kept ? 1 : 0);
    const QByteArray saved = readAll(path);
    // Proves the writer actually wrote its own section; on failure the file content is printed.
    QVERIFY2(saved.contains(section), saved.constData());
    if (!kept) {
        // For a readable file no message may mention a kept copy.
        QVERIFY(prompt.asked().isEmpty() || !prompt.lastText().contains(QLatin1String("kept")));
        // Empty content has no SerialPorts section that could be preserved.
        if (!content.isEmpty())
            QVERIFY(saved.contains("[SerialPorts]\r\nCOM5=/dev/zq5\r\n"));
        return;
    }
    QCOMPARE(readAll(dir.file(copies.first())), content);
    // The copy's name carries today's date in ISO form.
    QVERIFY(copies.first().contains(QDate::currentDate().toString(Qt::ISODate)));
    // Said once, whatever else the writer tells of the file it could not read.
    const auto keptNotices =
        std::count_if(prompt.asked().cbegin(), prompt.asked().cend(), [](const auto &asked) {
            return asked.text.contains(QLatin1String("it was kept as"));
        });
    // Exactly one notice, even if the writer reports other problems with the same file.
    QCOMPARE(keptNotices, 1);
    QVERIFY2(prompt.lastText().contains(QStringLiteral("could not be read; it was kept as \"") +
                                        dir.file(copies.first()) + QLatin1Char('"')),
             qPrintable(prompt.lastText()));
}

void TestProgramSettings::failedSaveKeepsOldFile()
{
    TempFolder dir;
    const QByteArray old = "[Language]\r\nLanguage=E\r\n[QuorixHistory]\r\nFile_1=/a.qd2\r\n";
    const QString path = dir.write(QStringLiteral("ZQ Tool.ini"), old);
    // Folder becomes read and execute only, and the file read only, so the save cannot write
    // anywhere.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(path, QFile::ReadOwner);
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    const bool saved = SaveProgramSettings(path, s);
    // Write access to the folder is restored before any check, since a failing QVERIFY returns
    // from the function at once.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    // The old bytes must be unchanged, and a single warning explains that nothing was written.
    QCOMPARE(readAll(path), old);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "WARNING: Unable to save file to disk!\n(" + path +
                                    ")!\nThe file is write protected; nothing was written.");
}

// The start check accepts a writable settings file in a folder that refuses new files; the
// settings of the run are then kept too.
void TestProgramSettings::savesIntoReadOnlyFolder()
{
    TempFolder dir;
    const QString path =
        dir.write(QStringLiteral("ZQ Tool.ini"),
                  "[Language]\r\nLanguage=E\r\n[QuorixHistory]\r\nFile_1=/a.qd2\r\n");
    // The file itself stays writable; only the folder refuses new files, so the save must write
    // into the existing file.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    ScriptedPrompt prompt;
    StoredProgramSettings s = startValues();
    s.StdPoles = 6;
    const bool saved = SaveProgramSettings(path, s);
    // Restored before the checks for the same early-return reason as in failedSaveKeepsOldFile.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(saved);
    QCOMPARE(prompt.count(), 0);
    TMemINI store;
    // LoadFromFile is expected to give false on the freshly saved file, the same expectation as
    // after the later saves in this file.
    QVERIFY(!store.LoadFromFile(path));
    QCOMPARE(
        store.ReadInteger(QStringLiteral("Quorix_General"), QStringLiteral("StdNoOffPoles"), 0), 6);
    // The history section from the old file survives the save.
    QCOMPARE(store.ReadString(QStringLiteral("QuorixHistory"), QStringLiteral("File_1"), {}),
             QStringLiteral("/a.qd2"));
}

void TestProgramSettings::runsForTheProgram()
{
    TempFolder dir;
    dir.write(QStringLiteral("ZQ Tool.ini"), fixture("zqtool_windows1252.ini"));
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    TObject_Quorix data;
    LinkSession link;
    StoredProgramSettings stored;
    ScriptedPrompt prompt;
    // This overload spreads the loaded values over their owners: the language letter, the folders
    // in config.pathes(), the link's interval and log flag, and the data's AddInfo.
    LoadProgramSettings(config, data, link, stored);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(Language::letter(), QStringLiteral("D"));
    QCOMPARE(config.pathes().LastFolder, QStringLiteral("C:\\Rennen\\"));
    QCOMPARE(config.pathes().StandardFolder, QStringLiteral("C:\\Programme\\ZQ\\"));
    // HelpFolder equals the folder the GlobalConfig was built on.
    QCOMPARE(config.pathes().HelpFolder, dir.path());
    QCOMPARE(link.SendInterval, quint8(1));
    QCOMPARE(stored.StdPoles, 4);
    QCOMPARE(link.LiveLog, true);
    QCOMPARE(data.AddInfo.Car, QStringLiteral("Müller ß"));
    QCOMPARE(data.AddInfo.Place, QStringLiteral("Nürburgring"));
    QCOMPARE(data.AddInfo.Pinion, 23);

    // At the end of the run the owners' current values are written.
    Language::setLetter(QStringLiteral("E"));
    // Each owner's value is changed before saving, so the file must show the new values, not the
    // loaded ones.
    config.pathes().LastFolder = QStringLiteral("/home/racer/");
    link.ComPort = 12;
    stored.StdPoles = 6;
    data.AddInfo.Car = QStringLiteral("Łódź"); // no Windows-1252 form
    QVERIFY(SaveProgramSettings(config, data, link, stored));
    TMemINI store;
    // The file is reread independently to see what the save actually wrote.
    QVERIFY(!store.LoadFromFile(config.settingsPath()));
    QCOMPARE(store.ReadString(QStringLiteral("Language"), QStringLiteral("Language"), QString()),
             QStringLiteral("E"));
    QCOMPARE(store.ReadString(QStringLiteral("Quorix_General"), QStringLiteral("LastPath"), {}),
             QStringLiteral("/home/racer/"));
    QCOMPARE(
        store.ReadInteger(QStringLiteral("Quorix_General"), QStringLiteral("Quorix_LastCom"), 0),
        12);
    QCOMPARE(
        store.ReadInteger(QStringLiteral("Quorix_General"), QStringLiteral("StdNoOffPoles"), 0), 6);
    QCOMPARE(store.ReadString(QStringLiteral("AddInformation"), QStringLiteral("Car"), {}),
             QStringLiteral("Łódź"));
    QVERIFY(store.ReadString(QStringLiteral("Quorix"), QStringLiteral("ColOrder"), {})
                .startsWith(QStringLiteral("0|1|2|")));
    QCOMPARE(store.ReadString(QStringLiteral("QuorixHistory"), QStringLiteral("File_1"), {}),
             QStringLiteral("C:\\Rennen\\Müller ß.qd2"));
}

void TestProgramSettings::lastAddInformationOnlyWhenWanted()
{
    TempFolder dir;
    // "0" is the short form of false for LoadlastAddInfo; Turbo=maybe is a malformed flag in the
    // column section.
    dir.write(QStringLiteral("ZQ Tool.ini"),
              "[User]\r\nLoadlastAddInfo=0\r\n[AddInformation]\r\nCar=Old\r\n"
              "[Quorix]\r\nColOrder=1|0\r\nTurbo=maybe\r\n");
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    TObject_Quorix data;
    LinkSession link;
    // Preset to 10 to show that loading replaces it with 1.
    link.SendInterval = 10;
    StoredProgramSettings stored;
    ScriptedPrompt prompt;
    LoadProgramSettings(config, data, link, stored);
    // The column layout's malformed flag is named; the rest of the file is still read.
    QCOMPARE(prompt.count(), 1);
    QVERIFY(prompt.lastText().contains(QStringLiteral("\"maybe\"")));
    QCOMPARE(data.AddInfo.Car, QString());
    QCOMPARE(link.SendInterval, quint8(1));
    QCOMPARE(link.LiveLog, false);
    // With no folder in the file, LastFolder falls back to the settings folder.
    QCOMPARE(config.pathes().LastFolder, dir.path());
}

void TestProgramSettings::firstShowTakesPortAndControllerGeneration_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("softVariant");
    // Without Quorix_LastCom the port is 1; SoftVariant 0 or missing becomes 1 with FirmwareX10
    // 72, while SoftVariant 2 stays and gives 100.
    QTest::newRow("first start") << QByteArray("[Language]\r\nLanguage=E\r\n") << 1 << 72 << 1;
    QTest::newRow("not chosen yet")
        << QByteArray("[User]\r\nSoftVariant=0\r\n[Quorix_General]\r\nQuorix_LastCom=7\r\n") << 7
        << 72 << 1;
    QTest::newRow("firmware 10")
        << QByteArray("[User]\r\nSoftVariant=2\r\n[Quorix_General]\r\nQuorix_LastCom=12\r\n") << 12
        << 100 << 2;
}

// A run that never touches the port keeps the port of the last run, and the controller
// generation chosen at the first show is stored.
void TestProgramSettings::firstShowTakesPortAndControllerGeneration()
{
    QFETCH(QByteArray, file);
    QFETCH(int, port);
    QFETCH(int, firmware);
    QFETCH(int, softVariant);
    TempFolder dir;
    dir.write(QStringLiteral("ZQ Tool.ini"), file);
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    TObject_Quorix data;
    LinkSession link;
    StoredProgramSettings stored;
    ScriptedPrompt prompt;
    LoadProgramSettings(config, data, link, stored);
    QCOMPARE(link.ComPort, port);
    QCOMPARE(data.FirmwareX10, firmware);
    // Every row expects Fw61Detected set after loading.
    QVERIFY(data.Fw61Detected);
    QCOMPARE(stored.Settings.SoftVariant, softVariant);

    // Saving right after loading, with nothing touched, must store the loaded port and the chosen
    // SoftVariant.
    QVERIFY(SaveProgramSettings(config, data, link, stored));
    TMemINI store;
    QVERIFY(!store.LoadFromFile(config.settingsPath()));
    QCOMPARE(
        store.ReadInteger(QStringLiteral("Quorix_General"), QStringLiteral("Quorix_LastCom"), 0),
        port);
    QCOMPARE(store.ReadInteger(QStringLiteral("User"), QStringLiteral("SoftVariant"), -1),
             softVariant);
    QCOMPARE(prompt.count(), 0);
}

void TestProgramSettings::recordDriveData_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("recording");
    // A missing RecordDriveData means recording is on; LogData=False does not affect it.
    QTest::newRow("missing key") << QByteArray("[Quorix_General]\r\nLogData=False\r\n") << true;
    QTest::newRow("switched off") << QByteArray("[Quorix_General]\r\nRecordDriveData=False\r\n")
                                  << false;
    // "0" is accepted as false, just like "False".
    QTest::newRow("short form") << QByteArray("[Quorix_General]\r\nRecordDriveData=0\r\n") << false;
}

void TestProgramSettings::recordDriveData()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, recording);
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("ZQ Tool.ini"), file);
    StoredProgramSettings s = startValues();
    LoadProgramSettings(path, s);
    QCOMPARE(s.RecordRuns, recording);
    // The value is flipped before saving, so the reload proves the saved value, not the file's old
    // one, is read back.
    s.RecordRuns = !recording;
    QVERIFY(SaveProgramSettings(path, s));
    StoredProgramSettings again = startValues();
    LoadProgramSettings(path, again);
    QCOMPARE(again.RecordRuns, !recording);
}

// Builds a main with a non-GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
