/*
 * Tests the program's start sequence with Qt Test: splitting the file version into version and
 * build text, probing files and folders for access and write protection, the start-condition check
 * that picks and writes the language, argument parsing, the required-file check, splash texts, and
 * full starts of the main window. Most tests work in a fresh TempFolder and create a
 * ScriptedPrompt, whose recorded texts, kinds and count of message boxes the tests compare
 * exactly. Before each test, init sets the language letter to E and the dialog language to D, so a
 * language switched inside one test does not carry over. Tests that take write permission from a
 * folder give the owner write access back before they end.
 */
#include "app/startarguments.h"
#include "app/startup.h"
#include "base/dialogtexts.h"
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/startchecks.h"
#include "files/nkr_filesystem.h"
#include "gui/dialogs/missingfilesdialog.h"
#include "gui/dialogs/splashwindow.h"
#include "gui/mainwindow/tmain.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// Returns the whole content, or an empty array when the file cannot be opened, so a missing file
// and an empty file compare the same here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Grants read and execute to owner and others and no write bit at all; a folder treated this way
// can still be listed and entered, but nothing can be created in it.
void makeReadOnly(const QString &path)
{
    QFile::setPermissions(path,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

} // namespace

// Each private slot runs as one test; a slot ending in _data fills the rows that the test of the
// same name reads with QFETCH.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void versionAndBuildText_data();
    void versionAndBuildText();
    void requiredFilesInOrder();

    void fileAccess();
    void uniqueFileName();
    void directoryWriteProtection();

    void startConditions_data();
    void startConditions();
    void installedChecksTheSettingsFolder_data();
    void installedChecksTheSettingsFolder();
    void startArguments_data();
    void startArguments();

    void requiredFilesListsMissingOnes();
    void splashTexts();
    void startsInEmptyFolderAndListsMissingFiles();
    void stopsWithoutWindowWhenSettingsProtected();
    void settingsTakenOverAreToldOnce();
    void writeProtectedLogIsNamedOnce_data();
    void writeProtectedLogIsNamedOnce();
    void languageSwitchFollowsMenu();
};

void TestStartup::initTestCase()
{
    // Many cases below depend on permission bits taking effect; a false result stops the whole run
    // here.
    QVERIFY(actAsOrdinaryUser());
    SetDialogLanguage(QStringLiteral("Init"));
}

void TestStartup::init()
{
    // Letter E and dialog language D differ on purpose: startConditions expects "&Yes" only where
    // the check itself switched the dialog texts to English, and "&Ja" otherwise.
    Language::setLetter(QStringLiteral("E"));
    SetDialogLanguage(QStringLiteral("D"));
}

void TestStartup::versionAndBuildText_data()
{
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("buildLabel");
    QTest::newRow("program") << "11.6.5.0"
                             << "11.6.5"
                             << "0"
                             << "";
    QTest::newRow("real build") << "11.6.5.12"
                                << "11.6.5"
                                << "12"
                                << "Build : 12";
    QTest::newRow("no dot") << "11"
                            << "11"
                            << "-"
                            << "";
    QTest::newRow("not a number") << "1.x"
                                  << "1"
                                  << "x"
                                  << "";
}

void TestStartup::versionAndBuildText()
{
    QFETCH(QString, fileVersion);
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QString, buildLabel);
    // The folder only feeds paths, so it need not exist for this text check.
    const GlobalConfig config(QStringLiteral("/opt/zq"), fileVersion);
    QCOMPARE(config.versionText(), version);
    QCOMPARE(config.buildText(), build);
    // The splash is built from the expected version and build, so the label check does not depend
    // on the config's parse.
    const TForm_StartForm splash(GlobalConfig::programTitle(), version, build);
    QCOMPARE(splash.buildLabelText(), buildLabel);
}

void TestStartup::requiredFilesInOrder()
{
    // The folder is given without a trailing slash and comes back with one, "/opt/zq" to
    // "/opt/zq/". The settings file sits in that folder, and the required files come in the order
    // database, German help, English help; other tests index entries 0 and 2 by this order.
    GlobalConfig config(QStringLiteral("/opt/zq"), QStringLiteral("11.6.5.0"));
    QCOMPARE(config.exeFolder(), QStringLiteral("/opt/zq/"));
    QCOMPARE(config.settingsPath(), QStringLiteral("/opt/zq/ZQ Tool.ini"));
    QCOMPARE(config.pathes().LastFolder, QStringLiteral("/opt/zq/"));
    QCOMPARE(config.requiredFiles(),
             QStringList({"/opt/zq/DataQ2.db", "/opt/zq/ZQ_Pyrant_PC_German.chm",
                          "/opt/zq/ZQ_Pyrant_PC_English.chm"}));
}

void TestStartup::fileAccess()
{
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("a.ini"), "x=1");
    auto access = NKR_Filesystem::GetFileAccess(file);
    // existsAgain is also expected here, and is false for a missing file below.
    QVERIFY(access.exists && access.readable && access.writable && access.existsAgain);
    QCOMPARE(readAll(file), QByteArray("x=1")); // the probe leaves the content alone
    QVERIFY(!NKR_Filesystem::IsFileWriteProtected(file, false));

    // Without the write bit the probe still reads the file but reports it not writable, and the
    // file counts as write protected.
    makeReadOnly(file);
    access = NKR_Filesystem::GetFileAccess(file);
    QVERIFY(access.exists && access.readable && !access.writable);
    QVERIFY(NKR_Filesystem::IsFileWriteProtected(file, false));

    // A file that does not exist is also reported as write protected.
    access = NKR_Filesystem::GetFileAccess(dir.file(QStringLiteral("missing.ini")));
    QVERIFY(!access.exists && !access.readable && !access.writable && !access.existsAgain);
    QVERIFY(NKR_Filesystem::IsFileWriteProtected(dir.file(QStringLiteral("missing.ini")), false));

    // With true as second argument a box is shown; its text is English because init set the letter
    // E.
    ScriptedPrompt prompt;
    QVERIFY(NKR_Filesystem::IsFileWriteProtected(file, true));
    QCOMPARE(prompt.lastText(),
             QStringLiteral("The file '") + file + QStringLiteral("' is write protected!"));
    QVERIFY(NKR_Filesystem::IsPlainFile(file));
    // A folder is not a plain file, even though it exists.
    QVERIFY(!NKR_Filesystem::IsPlainFile(dir.path()));
}

void TestStartup::uniqueFileName()
{
    TempFolder dir;
    // Only the name comes back, not the path, so the results compare to bare names.
    const auto unique = [&] {
        return NKR_Filesystem::MakeUniqueFileName(dir.path(), QStringLiteral("~"),
                                                  QStringLiteral(".txt"));
    };
    QCOMPARE(unique(), QStringLiteral("~.txt"));
    dir.write(QStringLiteral("~.txt"), "");
    // When the name is taken, "_1" goes before the extension, and the counter grows until a free
    // name is found.
    QCOMPARE(unique(), QStringLiteral("~_1.txt"));
    QDir(dir.path()).mkdir(QStringLiteral("~_1.txt")); // a folder takes the name too
    QCOMPARE(unique(), QStringLiteral("~_2.txt"));
}

void TestStartup::directoryWriteProtection()
{
    TempFolder dir;
    // A writable folder is not protected, and the next line shows the probe leaves no entry
    // behind.
    QVERIFY(!NKR_Filesystem::IsDirWriteProtected(dir.path(), true));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);

    ScriptedPrompt prompt;
    makeReadOnly(dir.path());
    // German is set so the expected box text is German.
    Language::setLetter(QStringLiteral("D"));
    QString withoutSlash = dir.path();
    // dir.path() ends in a slash; the folder is passed without it, and the expected message shows
    // the path with the slash again.
    withoutSlash.chop(1);
    QVERIFY(NKR_Filesystem::IsDirWriteProtected(withoutSlash, true));
    QCOMPARE(prompt.lastText(), QStringLiteral("Verzeichnis '") + dir.path() +
                                    QStringLiteral("' ist schreibgeschützt!"));
    // With false no second box appears, which the count of 1 confirms.
    QVERIFY(NKR_Filesystem::IsDirWriteProtected(withoutSlash, false));
    QCOMPARE(prompt.count(), 1);
    // Write access comes back at the end of the test.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each value names a state of the settings file and its folder that startConditions builds before
// running the check.
enum class Setup
{
    EmptyFolder,
    LanguageError,
    LanguageLowerD,
    LanguageD,
    LanguageE,
    ProtectedFolder,
    ProtectedFolderKeyMissing,
    ProtectedFileKeyMissing,
    ProtectedFileKeyPresent,
    ProtectedFileInProtectedFolder,
    SettingsIsFolder,
    DanglingLink,
    SettingsUtf16,
    SettingsUtf8WithMark,
    SettingsTooLarge,
};

// "[Language]\r\nLanguage=D\r\n" as an editor saves it in UTF-16 (little endian, with mark).
QByteArray utf16GermanSettings()
{
    // The two mark bytes are followed by the raw 16-bit units; each QChar takes two bytes, so the
    // 24 characters give 48 bytes and the array holds 50.
    const QString text = QStringLiteral("[Language]\r\nLanguage=D\r\n");
    return QByteArray("\xff\xfe", 2) +
           QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}
// Needed so the Setup enum can sit in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

void TestStartup::startConditions_data()
{
    // locale is the system locale given to the check, goesOn its expected result, letter the
    // language afterwards, and message the single expected box, empty when none may appear.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QByteArray>("settingsAfter"); // null: not checked
    QTest::addColumn<QString>("message");          // {folder} and {file} filled in

    // The check writes CRLF line ends; a first start on de_DE must leave exactly this prefix plus
    // "D\r\n".
    const QByteArray written = "[Language]\r\nLanguage=";
    // Of the locales tried only de_DE yields D: de_AT gets E like en_US.
    QTest::newRow("first start, German (Germany)")
        << Setup::EmptyFolder << "de_DE" << true << "D" << written + "D\r\n"
        << "";
    QTest::newRow("first start, English")
        << Setup::EmptyFolder << "en_US" << true << "E" << written + "E\r\n"
        << "";
    QTest::newRow("first start, German (Austria)")
        << Setup::EmptyFolder << "de_AT" << true << "E" << written + "E\r\n"
        << "";
    // An unknown value is replaced, here by D from the de_DE locale, and the file is rewritten in
    // full.
    QTest::newRow("ERROR is rewritten") << Setup::LanguageError << "de_DE" << true << "D"
                                        << QByteArray("[Language]\r\nLanguage=D\r\n") << "";
    // Lower-case "d" is not taken as D, so the letter is E even on a German system.
    QTest::newRow("d is not D here")
        << Setup::LanguageLowerD << "de_DE" << true << "E" << QByteArray() << "";
    // A valid stored value wins over the locale; its file is written with a lower-case section, an
    // upper-case key and spaces around key and value, all still read as D.
    QTest::newRow("D kept on English system")
        << Setup::LanguageD << "en_US" << true << "D" << QByteArray() << "";
    QTest::newRow("E kept on German system")
        << Setup::LanguageE << "de_DE" << true << "E" << QByteArray() << "";
    // With no settings file and a read-only folder the file cannot be created; this case has its
    // own "Path" text without a closing line.
    QTest::newRow("protected folder, no settings")
        << Setup::ProtectedFolder << "en_US" << false << "E" << QByteArray()
        << "Path '{folder}' is write protected!";
    // A file without the key in a read-only folder stops with the folder message; the German row
    // shows the letter and message follow the de_DE locale even though the start fails.
    QTest::newRow("M2") << Setup::ProtectedFolderKeyMissing << "en_US" << false << "E"
                        << QByteArray()
                        << "Directory \"{folder}\" is write protected!\nClosing application ...";
    QTest::newRow("M2 German") << Setup::ProtectedFolderKeyMissing << "de_DE" << false << "D"
                               << QByteArray()
                               << "Verzeichnis \"{folder}\" ist schreibgeschützt!\nAnwendung "
                                  "wird geschlossen...";
    // A read-only file stops the start whether or not it holds the key, and the message names the
    // full file path.
    QTest::newRow("M3, key missing")
        << Setup::ProtectedFileKeyMissing << "en_US" << false << "E" << QByteArray()
        << "File \"{folder}{file}\" is write protected!\nClosing application ...";
    QTest::newRow("M3, key present")
        << Setup::ProtectedFileKeyPresent << "de_DE" << false << "D" << QByteArray()
        << "Datei \"{folder}{file}\" ist schreibgeschützt!\nAnwendung wird geschlossen...";
    // When both file and folder are read-only, the file message is shown, not the folder message.
    QTest::newRow("M3, protected file in a protected folder")
        << Setup::ProtectedFileInProtectedFolder << "en_US" << false << "E" << QByteArray()
        << "File \"{folder}{file}\" is write protected!\nClosing application ...";
    // A folder with the settings file's name is reported like a write-protected file.
    QTest::newRow("settings file is a folder")
        << Setup::SettingsIsFolder << "en_US" << false << "E" << QByteArray()
        << "File \"{folder}{file}\" is write protected!\nClosing application ...";
    // The UTF-16 file is read as D and left byte for byte as it was.
    QTest::newRow("UTF-16 with mark")
        << Setup::SettingsUtf16 << "en_US" << true << "D" << utf16GermanSettings() << "";
    QTest::newRow("UTF-8 with mark")
        << Setup::SettingsUtf8WithMark << "en_US" << true << "D" << QByteArray() << "";
    // 24 bytes of content plus 1048576 spaces make 1048600 bytes, over the 1048576-byte limit, so
    // reading stops with this message.
    QTest::newRow("settings file over 1 MiB")
        << Setup::SettingsTooLarge << "en_US" << false << "E" << QByteArray()
        << "Error while reading the INI-file \"{folder}{file}\".\nThe file is 1048600 bytes "
           "long, more than 1048576 bytes.";
    // A link whose target is missing yields both the folder line and a missing-file line in one
    // box.
    QTest::newRow("M1, dangling link")
        << Setup::DanglingLink << "en_US" << false << "E" << QByteArray()
        << "Directory \"{folder}\" is write protected!\nMissing file \"{folder}{file}\".\n"
           "Closing application ...";
}

void TestStartup::startConditions()
{
    QFETCH(Setup, setup);
    QFETCH(QString, locale);
    QFETCH(bool, goesOn);
    QFETCH(QString, letter);
    QFETCH(QByteArray, settingsAfter);
    QFETCH(QString, message);

    TempFolder dir;
    const GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    // The path is taken before the switch because the dangling-link case needs it as the link's
    // own name.
    const QString settings = config.settingsPath();
    switch (setup) {
    case Setup::EmptyFolder:
        break;
    case Setup::LanguageError:
        dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=ERROR\r\n");
        break;
    case Setup::LanguageLowerD:
        dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=d\r\n");
        break;
    case Setup::LanguageD:
        // Odd case and surrounding spaces on purpose, see the "D kept" row.
        dir.write(GlobalConfig::settingsFileName(), "[language]\r\n LANGUAGE = D \r\n");
        break;
    case Setup::LanguageE:
        // LF-only line ends, unlike the other files.
        dir.write(GlobalConfig::settingsFileName(), "[Language]\nLanguage=E\n");
        break;
    case Setup::ProtectedFolder:
        makeReadOnly(dir.path());
        break;
    case Setup::ProtectedFolderKeyMissing:
        dir.write(GlobalConfig::settingsFileName(), "[User]\r\nName=x\r\n");
        makeReadOnly(dir.path());
        break;
    case Setup::ProtectedFileKeyMissing:
        // write returns the full path of the new file, which is then made read-only.
        makeReadOnly(dir.write(GlobalConfig::settingsFileName(), ""));
        break;
    case Setup::ProtectedFileKeyPresent:
        makeReadOnly(dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=D\r\n"));
        break;
    case Setup::ProtectedFileInProtectedFolder:
        makeReadOnly(dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=E\r\n"));
        makeReadOnly(dir.path());
        break;
    case Setup::SettingsIsFolder:
        QDir(dir.path()).mkdir(GlobalConfig::settingsFileName());
        break;
    case Setup::SettingsUtf16:
        dir.write(GlobalConfig::settingsFileName(), utf16GermanSettings());
        break;
    case Setup::SettingsUtf8WithMark:
        dir.write(GlobalConfig::settingsFileName(), "\xef\xbb\xbf[Language]\r\nLanguage=D\r\n");
        break;
    case Setup::SettingsTooLarge:
        // The padding pushes the file just over 1 MiB, see its row.
        dir.write(GlobalConfig::settingsFileName(),
                  "[Language]\r\nLanguage=E\r\n" + QByteArray(1024 * 1024, ' '));
        break;
    case Setup::DanglingLink:
        // The target lies in a "gone" folder that is never created, so the link points at nothing.
        QFile::link(dir.path() + QStringLiteral("gone/ZQ Tool.ini"), settings);
        break;
    }

    ScriptedPrompt prompt;
    QCOMPARE(CheckStartConditions(config, QLocale(locale)), goesOn);
    QCOMPARE(Language::letter(), letter);
    // The dialog texts change to English only when the check went on with E; every stopping row,
    // English ones included, still expects the "&Ja" from init.
    QCOMPARE(dialogText(DialogText::BoxYes), goesOn && letter == QLatin1String("E")
                                                 ? QStringLiteral("&Yes")
                                                 : QStringLiteral("&Ja"));
    if (message.isEmpty()) {
        QCOMPARE(prompt.count(), 0);
    } else {
        QCOMPARE(prompt.count(), 1);
        // The exe folder carries a trailing slash, so "{folder}{file}" becomes the full settings
        // path.
        message.replace(QStringLiteral("{folder}"), config.exeFolder());
        message.replace(QStringLiteral("{file}"), GlobalConfig::settingsFileName());
        QCOMPARE(prompt.lastText(), message);
    }
    // A default QByteArray is null and means not checked; the written rows are never null.
    if (!settingsAfter.isNull())
        QCOMPARE(readAll(settings), settingsAfter);
    // Write access comes back so the temporary folder can be written again.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestStartup::installedChecksTheSettingsFolder_data()
{
    QTest::addColumn<bool>("settingsProtected");
    QTest::addColumn<QString>("message");
    QTest::newRow("first start") << false << "";
    QTest::newRow("protected settings folder")
        << true << "Directory \"{folder}\" is write protected!\nClosing application ...";
}

void TestStartup::installedChecksTheSettingsFolder()
{
    QFETCH(bool, settingsProtected);
    QFETCH(QString, message);
    TempFolder dir;
    // Program, shared, settings and data folders are kept apart here, unlike the single folder of
    // the other tests.
    const QString exe = dir.path() + QStringLiteral("bin/");
    const QString share = dir.path() + QStringLiteral("share/");
    QVERIFY(QDir().mkpath(exe) && QDir().mkpath(share));
    // The program folder is read-only; the isEmpty check after the run shows nothing was written
    // there in either row.
    makeReadOnly(exe);
    const ProgramFolders folders{ProgramFolders::Kind::Installed, exe, share,
                                 dir.path() + QStringLiteral("config/"),
                                 dir.path() + QStringLiteral("data/")};
    // prepare must succeed before the folders are used.
    QVERIFY(folders.prepare());
    if (settingsProtected) {
        // A key the check must write, in a folder where it cannot.
        QFile ini(folders.settingsFolder + GlobalConfig::settingsFileName());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.close();
        makeReadOnly(folders.settingsFolder);
    }
    const GlobalConfig config(folders, QStringLiteral("11.6.5.0"));
    // The settings file lives in the settings folder; the database comes from the data folder and
    // both help files from the shared folder.
    QCOMPARE(config.settingsPath(), folders.settingsFolder + GlobalConfig::settingsFileName());
    QCOMPARE(config.requiredFiles(),
             QStringList({folders.dataFolder + QStringLiteral("DataQ2.db"),
                          share + QStringLiteral("ZQ_Pyrant_PC_German.chm"),
                          share + QStringLiteral("ZQ_Pyrant_PC_English.chm")}));

    ScriptedPrompt prompt;
    // The start goes on only when the settings folder is writable.
    QCOMPARE(CheckStartConditions(config, QLocale(QStringLiteral("en_US"))), !settingsProtected);
    QVERIFY(QDir(exe).isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(prompt.count(), 0);
        // On a first start with en_US the letter E is written in the settings folder.
        QCOMPARE(readAll(config.settingsPath()), QByteArray("[Language]\r\nLanguage=E\r\n"));
    } else {
        QCOMPARE(prompt.count(), 1);
        // The message names the settings folder, not the program folder.
        QCOMPARE(prompt.lastText(),
                 message.replace(QStringLiteral("{folder}"), folders.settingsFolder));
    }
    // Both folders get write access back.
    QFile::setPermissions(folders.settingsFolder,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Paths are resolved against "/home/racer", the second argument of the parse, so "heats/race.qd2"
// becomes "/home/racer/heats/race.qd2". Only the first file argument is kept, "--data-folder"
// takes the next argument, and after "--" a name starting with '-' is still a file. An unknown
// option sets an error but the file is still read.
void TestStartup::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<bool>("error");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "" << false << false << false;
    QTest::newRow("relative file") << QStringList{"heats/race.qd2"} << ""
                                   << "/home/racer/heats/race.qd2" << false << false << false;
    QTest::newRow("first of several files, folder option")
        << QStringList{"/a/one.qd2", "--data-folder", "/d", "/a/two.qda"} << "/d"
        << "/a/one.qd2" << false << false << false;
    QTest::newRow("file after --") << QStringList{"--", "-odd.sct"} << ""
                                   << "/home/racer/-odd.sct" << false << false << false;
    QTest::newRow("help") << QStringList{"--help"} << ""
                          << "" << true << false << false;
    QTest::newRow("version") << QStringList{"--version"} << ""
                             << "" << false << true << false;
    QTest::newRow("unknown option") << QStringList{"--fast", "x.qd2"} << ""
                                    << "/home/racer/x.qd2" << false << false << true;
    QTest::newRow("folder option without folder") << QStringList{"--data-folder"} << ""
                                                  << "" << false << false << true;
}

void TestStartup::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, dataFolder);
    QFETCH(QString, file);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(bool, error);
    // The variable is removed so that a value in the test's environment cannot take part in the
    // parse.
    qunsetenv(kDataFolderVariable);
    const StartArguments parsed = ParseStartArguments(arguments, QStringLiteral("/home/racer"));
    QCOMPARE(parsed.dataFolder, dataFolder);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.help, help);
    QCOMPARE(parsed.version, version);
    // error is a message; the rows only check whether one was set.
    QCOMPARE(!parsed.error.isEmpty(), error);
}

void TestStartup::requiredFilesListsMissingOnes()
{
    TempFolder dir;
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    // The list starts with a stale entry to show the check replaces its content instead of adding
    // to it.
    QStringList missing{QStringLiteral("stale")};
    QVERIFY(CheckRequiredFiles(config.requiredFiles(), missing));
    // In an empty folder every required file is listed, in the same order.
    QCOMPARE(missing, config.requiredFiles());

    // Once the German help exists, only entries 0 and 2 remain missing.
    dir.write(QStringLiteral("ZQ_Pyrant_PC_German.chm"), "x");
    QVERIFY(CheckRequiredFiles(config.requiredFiles(), missing));
    QCOMPARE(missing, QStringList({config.requiredFiles()[0], config.requiredFiles()[2]}));

    // Folders named like the files are missing files.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DataQ2.db")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ZQ_Pyrant_PC_English.chm")));
    QVERIFY(CheckRequiredFiles(config.requiredFiles(), missing));
    // Folders named like required files still count as missing, so the list does not change.
    QCOMPARE(missing, QStringList({config.requiredFiles()[0], config.requiredFiles()[2]}));
}

void TestStartup::splashTexts()
{
    TForm_StartForm splash(GlobalConfig::programTitle(), QStringLiteral("11.6.5"),
                           QStringLiteral("0"));
    // The year range is built at run time, so the check uses the current year.
    QVERIFY(splash.yearsLabelText().endsWith(QStringLiteral("2005-") +
                                             QString::number(QDate::currentDate().year())));
    // The action text follows the letter current when setAction is called.
    Language::setLetter(QStringLiteral("D"));
    splash.setAction(TForm_StartForm::Action::CreatingEnvironment);
    QCOMPARE(splash.actionText(), QStringLiteral("Erstelle Anwendungsumgebung..."));
    Language::setLetter(QStringLiteral("E"));
    splash.setAction(TForm_StartForm::Action::CreatingMainForm);
    QCOMPARE(splash.actionText(), QStringLiteral("Creating Main Form..."));
    splash.setAction(TForm_StartForm::Action::StartingProgram);
    QCOMPARE(splash.actionText(), QStringLiteral("Starting Program..."));
}

void TestStartup::startsInEmptyFolderAndListsMissingFiles()
{
    TempFolder dir;
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    QString dialogTitle, listed;
    // The timer fires once the event loop runs, which happens while the missing-files dialog is
    // modal; the lambda reads the dialog and accepts it so the start can go on.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TForm_ShowChecked_Files *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialogTitle = dialog->windowTitle();
        listed = dialog->listedText();
        dialog->accept();
    });
    ScriptedPrompt prompt;
    StartupOptions options;
    options.systemLocale = QLocale(QStringLiteral("en_GB"));
    // A wait of 0 keeps the splash from slowing the test.
    options.splashWaitMs = 0;
    auto main = StartProgram(config, options);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    // Title, blank, "V. " and the version without its build number "0"; the place of the
    // edited mark follows, empty while nothing is edited.
    QCOMPARE(main->windowTitle(), QStringLiteral("ZQ Pyrant PC-Setup V. ") + config.versionText() +
                                      QStringLiteral("[*]"));
    QVERIFY(!main->isWindowModified());
    QCOMPARE(dialogTitle, QStringLiteral("Files not found!"));
    // In an empty folder all three required files are missing and appear one per line.
    QCOMPARE(listed, config.requiredFiles().join(QLatin1Char('\n')));
    // The port numbers of the adapters found are recorded after the language.
    QVERIFY(readAll(config.settingsPath()).startsWith("[Language]\r\nLanguage=E\r\n"));
    // A normal start shows no message box.
    QCOMPARE(prompt.count(), 0);
    // Closing asks for confirmation; the Yes set here lets close return true.
    prompt.answerWith(PromptButton::Yes); // "Do you really want to close the application?"
    QVERIFY(main->close());
    QCOMPARE(prompt.lastText(), QStringLiteral("Do you really want to close the application?"));
    // Closing keeps the preferences in the same file, the language among them.
    const QByteArray settings = readAll(config.settingsPath());
    QVERIFY(settings.startsWith("[Language]\r\nLanguage=E\r\n"));
    QVERIFY(settings.contains("[Quorix_General]"));
}

void TestStartup::stopsWithoutWindowWhenSettingsProtected()
{
    TempFolder dir;
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    // A read-only settings file holding the key is the case that stops the check with a file
    // message.
    makeReadOnly(dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=E\r\n"));
    ScriptedPrompt prompt;
    StartupOptions options;
    options.splashWaitMs = 0;
    QVERIFY(!StartProgram(config, options));
    QCOMPARE(prompt.count(), 1);
    QVERIFY(prompt.lastText().startsWith(QStringLiteral("File \"")));
    // Hidden top-level widgets are allowed; only a visible one, the splash included, fails the
    // test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](QWidget *w) { return w->isVisible(); }));
}

// Settings taken over from beside the program are told once, in the language they hold.
void TestStartup::settingsTakenOverAreToldOnce()
{
    // The settings file beside the program holds D, so the notice is expected in German.
    TempFolder dir;
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    dir.write(GlobalConfig::settingsFileName(), "[Language]\r\nLanguage=D\r\n");
    QTimer::singleShot(0, [] {
        if (auto *dialog = QApplication::activeModalWidget())
            dialog->close(); // the missing database and help files
    });
    ScriptedPrompt prompt;
    StartupOptions options;
    // The locale would give E, which shows the text follows the stored language instead.
    options.systemLocale = QLocale(QStringLiteral("en_GB"));
    options.splashWaitMs = 0;
    options.settingsTakenOverFrom = QStringLiteral("/opt/zq/ZQ Tool.ini");
    auto main = StartProgram(config, options);
    QVERIFY(main);
    // The notice comes as exactly one box, of kind Information.
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Information);
    QCOMPARE(prompt.lastText(),
             QStringLiteral("Die Einstellungen aus \"/opt/zq/ZQ Tool.ini\" (Sprache, Portnummern, "
                            "zuletzt benutzte Dateien) wurden übernommen. Das Programm speichert "
                            "sie von nun an in \"") +
                 config.settingsPath() + QStringLiteral("\"; die alte Datei bleibt unverändert."));
    // Yes answers the close confirmation.
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(main->close());
}

void TestStartup::writeProtectedLogIsNamedOnce_data()
{
    QTest::addColumn<QString>("protect"); // "file", "folder" or nothing
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message"); // {db} is the log's path
    // The file row protects only the database; the folder row protects the folder around it and
    // has the German text about the journal.
    QTest::newRow("writable") << ""
                              << "E"
                              << "";
    QTest::newRow("file") << "file"
                          << "E"
                          << "The log database \"{db}\" is write protected.\nThe file itself may "
                             "not be written.\nWrites to the controller will not be recorded in "
                             "the data log.";
    QTest::newRow("folder, German")
        << "folder"
        << "D"
        << "Die Logdatenbank \"{db}\" ist schreibgeschützt.\nIhr Ordner darf nicht beschrieben "
           "werden; die Datenbank legt dort beim Schreiben ihr Journal an.\nSchreibvorgänge zum "
           "Regler werden nicht im Datenlog festgehalten.";
}

// A log that takes no record is named once at start, as a warning; the window starts and the
// log still opens for reading.
void TestStartup::writeProtectedLogIsNamedOnce()
{
    QFETCH(QString, protect);
    QFETCH(QString, language);
    QFETCH(QString, message);
    TempFolder dir;
    GlobalConfig config(dir.path(), QStringLiteral("11.6.5.0"));
    // The database is the first required file; the rest are help files.
    const QString db = config.requiredFiles().first();
    QVERIFY(makeDatabase(db));
    // The help files are given content so each required file exists.
    for (const QString &help : config.requiredFiles().mid(1))
        dir.write(QFileInfo(help).fileName(), "help");
    dir.write(GlobalConfig::settingsFileName(),
              "[Language]\r\nLanguage=" + language.toLatin1() + "\r\n");
    // The file row leaves the owner only read access; the others keep read and write.
    QFile::setPermissions(db, protect == QLatin1String("file")
                                  ? QFile::ReadOwner
                                  : QFile::ReadOwner | QFile::WriteOwner);
    if (protect == QLatin1String("folder"))
        makeReadOnly(dir.path());

    ScriptedPrompt prompt;
    StartupOptions options;
    options.splashWaitMs = 0;
    auto main = StartProgram(config, options);
    // Write access comes back before the checks below, since a failed QVERIFY returns from the
    // test at once and would skip any restore placed after it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    // (The temporary folder's '#' has the help say it may not work: not counted here.)
    QStringList warnings;
    // Only Warning boxes are counted, as the comment above says.
    for (const auto &box : prompt.asked())
        if (box.kind == PromptKind::Warning)
            warnings << box.text;
    QCOMPARE(warnings, message.isEmpty()
                           ? QStringList()
                           : QStringList{QString(message).replace(QStringLiteral("{db}"), db)});
    // The data-log action stays enabled even when the log cannot be written, since it still opens
    // for reading.
    QVERIFY(main->findChild<QAction *>(QStringLiteral("ShowDatalog1"))->isEnabled());
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(main->close());
}

void TestStartup::languageSwitchFollowsMenu()
{
    GlobalConfig config(QStringLiteral("/opt/zq"), QStringLiteral("11.6.5.0"));
    // The main window is built directly, without a start check or splash.
    TMain main(config);
    // Switching sets both the language letter and the dialog texts, as the two checks after each
    // switch show.
    main.switchLanguage(QStringLiteral("E"));
    QCOMPARE(Language::letter(), QStringLiteral("E"));
    QCOMPARE(dialogText(DialogText::TitleInformation), QStringLiteral("Information"));
    main.switchLanguage(QStringLiteral("D"));
    QCOMPARE(Language::letter(), QStringLiteral("D"));
    QCOMPARE(dialogText(DialogText::TitleInformation), QStringLiteral("Informationen"));
    // The menu's language actions follow the switch: only the German one is checked after D.
    QVERIFY(main.findChild<QAction *>(QStringLiteral("deutsch1"))->isChecked());
    QVERIFY(!main.findChild<QAction *>(QStringLiteral("englisch1"))->isChecked());
}

// QTEST_MAIN supplies main and the application object the widget tests need; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
