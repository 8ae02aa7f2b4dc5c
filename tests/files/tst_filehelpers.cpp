/*
 * Tests the file layer under the program's saves and reads. It covers text decoding and encoding,
 * single values in INI profile files, and atomic writes that keep the old file whole when they
 * fail. It also covers refusal of anything that is not a regular file, file modes under the umask,
 * and how the program decides and prepares its folders. Saves go through every entry of kSavers,
 * so each way of saving meets the same cases. Each test works in its own TempFolder, and
 * initTestCase must pass actAsOrdinaryUser before any test runs.
 */
#include "base/language.h"
#include "files/atomicfile.h"
#include "files/memini.h"
#include "files/profilefile.h"
#include "files/programfolders.h"
#include "files/programsettings.h"
#include "files/regularfile.h"
#include "files/settingsfile.h"
#include "files/textcodec.h"
#include "files/transmitterfile.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/file.h>
#include <sys/stat.h>

namespace {
// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every way the program saves a file.
enum class Saver
{
    // Rows carry a Saver as an int, and the tests cast it back with Saver(int).
    Atomic,
    IniStore,
    ProfileValue,
    SettingsQd2,
    SettingsSct,
    Transmitter,
    Program
};

// Saves through saver at path; the extension is the saver's.
bool saveWith(Saver saver, const QString &path)
{
    // The reset object is what the settings and transmitter saves write; the other savers do not
    // use it.
    TObject_Quorix data;
    data.Reset();
    switch (saver) {
    case Saver::Atomic:
        // Writes the bytes "new" straight to path.
        return writeFileAtomically(path, "new");
    case Saver::IniStore: {
        TMemINI store;
        // One key in section A gives the store something to save.
        store.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        return store.SaveToFile(path);
    }
    case Saver::ProfileValue:
        return ProfileFile::writeString(path, QStringLiteral("A"), QStringLiteral("k"),
                                        QStringLiteral("2"));
    // Both settings cases make the same call; only the extension of path tells them apart.
    case Saver::SettingsQd2:
    case Saver::SettingsSct:
        return SaveSettingsFile(data, path);
    case Saver::Transmitter:
        return SaveTransmitterFile(data, path);
    case Saver::Program:
        return SaveProgramSettings(path, StoredProgramSettings{});
    }
    // Reached only for an int outside the enum.
    return false;
}

// Each saver with the name used in row tags; savesOnlyRegularFiles crosses this list with its
// twelve targets, which gives 84 rows.
const QList<std::pair<Saver, const char *>> kSavers{
    {Saver::Atomic, "atomic"},
    {Saver::IniStore, "ini store"},
    {Saver::ProfileValue, "profile value"},
    {Saver::SettingsQd2, "settings .qd2"},
    {Saver::SettingsSct, "settings .sct"},
    {Saver::Transmitter, "transmitter"},
    {Saver::Program, "program settings"},
};

// The permission bits of path, as ls shows them.
int modeOf(const QString &path)
{
    // Zero-initialised, so no field is left undefined if stat fails.
    struct stat info
    {
    };
    // Keeps the permission bits with setuid, setgid and sticky, and gives -1 when stat fails;
    // rw-r--r-- gives 0644.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets the process's umask while it lives.
class Umask
{
public:
    // umask returns the previous mask, which the destructor restores; the mask is process-wide, so
    // it applies to every file created while the object lives.
    explicit Umask(int mask) : m_old(::umask(mode_t(mask))) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// The name extension used for each saver: the settings and transmitter saves get their own, and
// every other saver gets .ini.
QString extensionOf(Saver saver)
{
    switch (saver) {
    case Saver::SettingsQd2:
        return QStringLiteral(".qd2");
    case Saver::SettingsSct:
        return QStringLiteral(".sct");
    case Saver::Transmitter:
        return QStringLiteral(".tda");
    default:
        return QStringLiteral(".ini");
    }
}
} // namespace

class TestFileHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // If this fails, QtTest runs none of the test functions.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }

    void decodes_data();
    void decodes();
    void encodes_data();
    void encodes();

    void readsProfileValues_data();
    void readsProfileValues();
    void writesProfileValues_data();
    void writesProfileValues();
    void profileFailures();

    void atomicWriteKeepsOldFileOnFailure();
    void atomicWriteInReadOnlyFolder_data();
    void atomicWriteInReadOnlyFolder();
    void staleSaveFilesAreRemoved();
    void smallFileLimit();
    void savesOnlyRegularFiles_data();
    void savesOnlyRegularFiles();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();

    void newFilesFollowTheUmask_data();
    void newFilesFollowTheUmask();

    void programFolders_data();
    void programFolders();
    void preparesUserFolders();
    void preparedFilesFollowTheUmask_data();
    void preparedFilesFollowTheUmask();
    void settingsBesideTheProgramAreTakenOverOnce_data();
    void settingsBesideTheProgramAreTakenOverOnce();
    void chosenDataFolder_data();
    void chosenDataFolder();
};

void TestFileHelpers::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Name=Max") << "Name=Max";
    QTest::newRow("windows-1252") << QByteArray("M\xfcller \xdf \x80") << "Müller ß €";
    QTest::newRow("utf-8") << QByteArray("M\xc3\xbcller \xc3\x9f") << "Müller ß";
    // A leading UTF-8 byte-order mark is dropped from the text.
    QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfx") << "x";
    // Each line is decoded on its own, so UTF-8 and windows-1252 lines may share a file; CRLF and
    // LF line ends are kept as they were.
    QTest::newRow("encoding per line")
        << QByteArray("[AddData]\r\nCar=M\xc3\xbcller\r\n;\xe4\nPlace=K\xf6ln")
        << "[AddData]\r\nCar=Müller\r\n;ä\nPlace=Köln";
    // The mark does not fix the encoding of the whole file: the second line is still read as
    // windows-1252.
    QTest::newRow("mark, then windows-1252 line") << QByteArray("\xef\xbb\xbf"
                                                                "A=\xc3\xa4\r\nB=\xe4\r\n")
                                                  << "A=ä\r\nB=ä\r\n";
}

void TestFileHelpers::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeFileText(bytes), text);
}

void TestFileHelpers::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Text that fits windows-1252 is written in it; other text falls back to UTF-8.
    QTest::newRow("fits windows-1252") << "Müller ß €" << QByteArray("M\xfcller \xdf \x80");
    QTest::newRow("needs utf-8") << "Łódź" << QByteArray("\xc5\x81\xc3\xb3\x64\xc5\xba");
}

void TestFileHelpers::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeFileText(text), bytes);
    // Decoding the encoded bytes must give the text back, so each encoding choice round-trips.
    QCOMPARE(decodeFileText(bytes), text);
}

void TestFileHelpers::readsProfileValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The file holds a comment line, the key Language in two sections, a value padded with spaces
    // and a non-ASCII value.
    const QByteArray file =
        "; comment=1\r\n[Language]\r\nLanguage = D \r\n[User]\r\nName=M\xfcller\r\n"
        "Language=X\r\n";
    QTest::newRow("plain") << file << "Language"
                           << "Language"
                           << "D";
    // Section and key match whatever their ASCII case, and the value is trimmed, so " D " reads as
    // D.
    QTest::newRow("any case") << file << "LANGUAGE"
                              << "language"
                              << "D";
    QTest::newRow("umlaut") << file << "User"
                            << "Name"
                            << "Müller";
    QTest::newRow("other section") << file << "User"
                                   << "Language"
                                   << "X";
    QTest::newRow("missing key") << file << "User"
                                 << "Street"
                                 << "default";
    QTest::newRow("missing section") << file << "Quorix"
                                     << "Name"
                                     << "default";
    // A line beginning with a semicolon is a comment, so its text before = never matches a key.
    QTest::newRow("comment is no key") << file << "Language"
                                       << "; comment"
                                       << "default";
    QTest::newRow("empty key name") << file << "User"
                                    << ""
                                    << "default";
    // Only A to Z match without case, as in the INI store.
    QTest::newRow("umlaut case differs")
        << QByteArray("[\xc4nderung]\r\nK=1\r\n") << "\u00e4nderung"
        << "k"
        << "default";
}

void TestFileHelpers::readsProfileValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("ZQ Tool.ini"), content);
    QString read;
    // readString returns true even when the key or section is missing and the default is used.
    QVERIFY(ProfileFile::readString(file, section, key, QStringLiteral("default"), read));
    QCOMPARE(read, value);
    // Every owner of the program settings file finds the same sections and keys.
    TMemINI store;
    QVERIFY(!store.LoadFromFile(file)); // true means failure
    // The store's value is trimmed before the comparison, because the profile read gives it
    // trimmed.
    QCOMPARE(MemIni::trim(store.ReadString(section, key, QStringLiteral("default"))), value);
}

void TestFileHelpers::writesProfileValues_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // Without a file, writeString creates one holding just the section and key, with CRLF line
    // ends.
    QTest::newRow("new file") << QByteArray() << "Language"
                              << "Language"
                              << "E" << QByteArray("[Language]\r\nLanguage=E\r\n");
    // Section and key are found whatever their case; the key line is rewritten with the key as
    // passed, and comments, blank lines and other sections stay byte for byte.
    QTest::newRow("replace, keep the rest")
        << QByteArray("; mine\r\n[A]\r\nk=1\r\nLanguage=D\r\n\r\n[B]\r\nx=2\r\n") << "a"
        << "LANGUAGE"
        << "E" << QByteArray("; mine\r\n[A]\r\nk=1\r\nLANGUAGE=E\r\n\r\n[B]\r\nx=2\r\n");
    // A new key goes after the last key of its section, before the blank line that ends it.
    QTest::newRow("add key at end of section")
        << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nx=2\r\n") << "A"
        << "n"
        << "2" << QByteArray("[A]\r\nk=1\r\nn=2\r\n\r\n[B]\r\nx=2\r\n");
    // A new section is appended at the end, and the whole file is written with CRLF, including the
    // lines that had LF.
    QTest::newRow("add section") << QByteArray("[A]\nk=1\n") << "B"
                                 << "n"
                                 << "Müller" << QByteArray("[A]\r\nk=1\r\n[B]\r\nn=M\xfcller\r\n");
}

void TestFileHelpers::writesProfileValues()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("ZQ Tool.ini"));
    // An empty before means no file at all, which the new-file row needs.
    if (!before.isEmpty())
        dir.write(QStringLiteral("ZQ Tool.ini"), before);
    QVERIFY(ProfileFile::writeString(file, section, key, value));
    // The file must hold exactly the expected bytes, and reading the key back must give the value.
    QCOMPARE(readAll(file), after);
    QString read;
    QVERIFY(ProfileFile::readString(file, section, key, QString(), read));
    QCOMPARE(read, value);
}

void TestFileHelpers::profileFailures()
{
    TempFolder dir;
    QString value;
    // A missing file is no failure: the read succeeds and gives the default.
    QVERIFY(ProfileFile::readString(dir.file(QStringLiteral("none.ini")), QStringLiteral("A"),
                                    QStringLiteral("k"), QStringLiteral("d"), value));
    QCOMPARE(value, QStringLiteral("d"));
    // A folder at the path makes the read fail, and value is still set to the default.
    QVERIFY(!ProfileFile::readString(dir.path(), QStringLiteral("A"), QStringLiteral("k"),
                                     QStringLiteral("d"), value));
    QCOMPARE(value, QStringLiteral("d"));
    // Writing to a folder path fails.
    QVERIFY(!ProfileFile::writeString(dir.path(), QStringLiteral("A"), QStringLiteral("k"),
                                      QStringLiteral("v")));
    const QString ini = dir.write(QStringLiteral("ZQ Tool.ini"), "[A]\r\nk=1\r\n");
    // A value with a line break is refused, because it would split into two lines; the file must
    // keep its old bytes.
    QVERIFY(!ProfileFile::writeString(ini, QStringLiteral("A"), QStringLiteral("k"),
                                      QStringLiteral("one\ntwo")));
    QCOMPARE(readAll(ini), QByteArray("[A]\r\nk=1\r\n"));
}

void TestFileHelpers::atomicWriteKeepsOldFileOnFailure()
{
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("setup.qd2"), "old");
    // The first write replaces the contents of an existing file.
    QVERIFY(writeFileAtomically(file, "new"));
    QCOMPARE(readAll(file), QByteArray("new"));
    // With both the folder and the file read-only there is no way to write, so the write must fail
    // and keep the last contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner);
    QVERIFY(!writeFileAtomically(file, "newer"));
    QCOMPARE(readAll(file), QByteArray("new"));
    // Write right is given back so that the missing-subfolder case fails on the path alone and
    // TempFolder can remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A path whose folder does not exist fails; the folder is not created.
    QVERIFY(!writeFileAtomically(dir.file(QStringLiteral("missing/x.qd2")), "new"));
}

void TestFileHelpers::atomicWriteInReadOnlyFolder_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    // Writing in place must grow the file, shrink it and empty it, leaving no old bytes past the
    // new end.
    QTest::newRow("longer") << QByteArray("old") << QByteArray("[Section]\r\nkey=value\r\n");
    QTest::newRow("shorter") << QByteArray("[Section]\r\nkey=value\r\n") << QByteArray("x");
    QTest::newRow("empty") << QByteArray("old") << QByteArray();
}

// A folder that refuses new files while the file itself is writable: the file is written in
// place, whole, and nothing is left beside it.
void TestFileHelpers::atomicWriteInReadOnlyFolder()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("ZQ Tool.ini"), old);
    // Only the folder is write-protected; the file keeps its write right, so an in-place write is
    // possible.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = writeFileAtomically(file, bytes);
    // Permissions are restored before any check, so a failed QVERIFY still leaves a folder
    // TempFolder can clean up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(written);
    QCOMPARE(readAll(file), bytes);
    // Only the target itself may be left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZQ Tool.ini")});
}

// A save killed before its temporary file was renamed leaves that file behind; the next save
// of the same file removes it at once, and leaves other files and the temporary file of a save
// still running (which holds its lock) alone.
void TestFileHelpers::staleSaveFilesAreRemoved()
{
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("setup.qd2"), "old");
    // Temporary files carry the target's name plus .zqsave- and a suffix; this one holds no lock,
    // so it counts as left behind.
    const QString stale = dir.write(QStringLiteral("setup.qd2.zqsave-a1B2c3"), "half");
    const QString running = dir.write(QStringLiteral("setup.qd2.zqsave-d4E5f6"), "running");
    const QString user = dir.write(QStringLiteral("setup.qd2.backup"), "mine");
    // Same suffix but another target: it belongs to another file's save and must stay.
    const QString other = dir.write(QStringLiteral("other.qd2.zqsave-a1B2c3"), "other");
    QFile held(running);
    QVERIFY(held.open(QIODevice::ReadOnly));
    // LOCK_NB makes flock succeed at once or fail. Holding the exclusive lock marks this file as
    // belonging to a running save, and the lock lasts while held stays open, to the end of the
    // test.
    QVERIFY(::flock(held.handle(), LOCK_EX | LOCK_NB) == 0);
    QVERIFY(writeFileAtomically(file, "new"));
    QCOMPARE(readAll(file), QByteArray("new"));
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(running));
    QVERIFY(QFile::exists(user));
    QVERIFY(QFile::exists(other));
}

void TestFileHelpers::smallFileLimit()
{
    TempFolder dir;
    QByteArray bytes;
    // One byte over kMaxTextFileBytes is refused, while exactly the limit is read in full.
    const QString big =
        dir.write(QStringLiteral("big.qd2"), QByteArray(kMaxTextFileBytes + 1, 'x'));
    QVERIFY(!readSmallFile(big, bytes));
    const QString fits = dir.write(QStringLiteral("fits.qd2"), QByteArray(kMaxTextFileBytes, 'x'));
    QVERIFY(readSmallFile(fits, bytes));
    QCOMPARE(bytes.size(), kMaxTextFileBytes);
    // A folder path is refused as well.
    QVERIFY(!readSmallFile(dir.path(), bytes));
}

void TestFileHelpers::savesOnlyRegularFiles_data()
{
    QTest::addColumn<int>("saver");
    QTest::addColumn<QString>("target"); // the name saved to, made by the test
    QTest::addColumn<bool>("saved");
    // Only a regular file, a link to one, or a new name may be saved to.
    const QList<std::pair<const char *, bool>> targets{
        {"regular", true},        {"link to regular", true},  {"new", true},
        {"device", false},        {"link to device", false},  {"FIFO", false},
        {"link to FIFO", false},  {"folder", false},          {"link to folder", false},
        {"dangling link", false}, {"write-protected", false}, {"link to write-protected", false},
    };
    // Row tags read like "atomic, FIFO"; the saver travels as an int.
    for (const auto &[saver, saverName] : kSavers)
        for (const auto &[target, saved] : targets)
            QTest::addRow("%s, %s", saverName, target)
                << int(saver) << QString::fromLatin1(target) << saved;
}

// A save writes a regular file its user may write only: a link to one saves that file and
// stays a link; a device, FIFO or folder, a write-protected file in a writable folder, or a
// link to one, is refused with the reason and stays as it was.
void TestFileHelpers::savesOnlyRegularFiles()
{
    QFETCH(int, saver);
    QFETCH(QString, target);
    QFETCH(bool, saved);
    const Saver how = Saver(saver);
    const QString ext = extensionOf(how);
    TempFolder dir;
    const QByteArray old("[A]\r\nk=1\r\n");
    const QString regular = dir.write(QStringLiteral("regular") + ext, old);
    const QString device = dir.file(QStringLiteral("device") + ext);
    const QString fifo = dir.file(QStringLiteral("fifo") + ext);
    const QString folder = dir.file(QStringLiteral("folder") + ext);
    // Every row makes the FIFO and the folder, so their kinds can be compared after the save
    // whatever the target.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
    QVERIFY(QDir().mkdir(folder));
    // The device node is made only for device rows, and the row is skipped when the process may
    // not make one.
    if (target.contains(QLatin1String("device")) && !makeDeviceNode(device))
        QSKIP("device nodes can be made only as root");
    const QString link = dir.file(QStringLiteral("link") + ext);
    // Link rows keep path at the link; the branches below only create what the link points to.
    QString path = link;
    if (target == QLatin1String("regular"))
        path = regular;
    else if (target == QLatin1String("new"))
        path = dir.file(QStringLiteral("new") + ext);
    else if (target == QLatin1String("device"))
        path = device;
    else if (target == QLatin1String("FIFO"))
        path = fifo;
    else if (target == QLatin1String("folder"))
        path = folder;
    else if (target == QLatin1String("link to regular"))
        QVERIFY(QFile::link(regular, link));
    else if (target == QLatin1String("link to device"))
        QVERIFY(QFile::link(device, link));
    else if (target == QLatin1String("link to FIFO"))
        QVERIFY(QFile::link(fifo, link));
    else if (target == QLatin1String("link to folder"))
        QVERIFY(QFile::link(folder, link));
    else if (target == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir.file(QStringLiteral("gone") + ext), link));
    // The write-protected rows remove the write bits from the regular file and leave the folder
    // writable.
    if (target.endsWith(QLatin1String("write-protected"))) {
        QVERIFY(
            QFile::setPermissions(regular, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (target == QLatin1String("write-protected"))
            path = regular;
        else
            QVERIFY(QFile::link(regular, link));
    }
    // Records the kind of each entry as one character, so a save must leave every entry the kind
    // it was.
    const QStringList kindsBefore{
        QString(QChar(entryKind(path))), QString(QChar(entryKind(device))),
        QString(QChar(entryKind(fifo))), QString(QChar(entryKind(folder)))};

    // English is set for the prompt texts checked at the end.
    Language::setLetter(QStringLiteral("E"));
    ScriptedPrompt prompt;
    QCOMPARE(saveWith(how, path), saved);

    const QStringList kindsAfter{QString(QChar(entryKind(path))), QString(QChar(entryKind(device))),
                                 QString(QChar(entryKind(fifo))),
                                 QString(QChar(entryKind(folder)))};
    // A new name had no entry before, so its kind is expected to change.
    if (target != QLatin1String("new"))
        QCOMPARE(kindsAfter, kindsBefore);
    // Only the regular and link-to-regular rows may change the regular file's contents; the
    // write-protected rows must leave them alone.
    QCOMPARE(readAll(regular) != old, target.endsWith(QLatin1String("regular")));
    // No temporary save file may remain, even after a refused save.
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.zqsave-*")}, QDir::Files).isEmpty());
    // Except for the atomic and profile savers, a refused save must show exactly one prompt saying
    // nothing was written.
    if (!saved && how != Saver::Atomic && how != Saver::ProfileValue) {
        QCOMPARE(prompt.count(), 1);
        QVERIFY2(prompt.lastText().contains(QLatin1String("nothing was written")),
                 qPrintable(prompt.lastText()));
    }
    // For a write-protected file, the prompt must start with the save warning and end with the
    // write-protection reason.
    if (target.endsWith(QLatin1String("write-protected")) && how != Saver::Atomic &&
        how != Saver::ProfileValue)
        QVERIFY2(prompt.lastText().startsWith(QLatin1String("WARNING: Unable to save file to "
                                                            "disk!\n(")) &&
                     prompt.lastText().endsWith(
                         QLatin1String("The file is write protected; nothing was written.")),
                 qPrintable(prompt.lastText()));
}

void TestFileHelpers::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("failure");
    QTest::newRow("regular") << QStringLiteral("regular") << int(RegularFileFailure::None);
    QTest::newRow("missing") << QStringLiteral("missing") << int(RegularFileFailure::Missing);
    QTest::newRow("folder") << QStringLiteral("folder") << int(RegularFileFailure::Folder);
    QTest::newRow("FIFO") << QStringLiteral("fifo") << int(RegularFileFailure::NotRegular);
    // /dev/null is a character device present on Unix-like systems, so it needs no setup.
    QTest::newRow("device") << QStringLiteral("/dev/null") << int(RegularFileFailure::NotRegular);
    QTest::newRow("too large") << QStringLiteral("large") << int(RegularFileFailure::TooLarge);
    QTest::newRow("unreadable") << QStringLiteral("unreadable")
                                << int(RegularFileFailure::Unreadable);
}

// A read says what stood at the name, so that each caller can word it its own way.
void TestFileHelpers::readsOnlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(int, failure);
    TempFolder dir;
    dir.write(QStringLiteral("regular"), "[A]\r\nk=1\r\n");
    // 65 bytes against the limit of 64 passed below makes this file one byte too large.
    dir.write(QStringLiteral("large"), QByteArray(65, 'x'));
    const QString unreadable = dir.write(QStringLiteral("unreadable"), "[A]\r\n");
    // Write-only for the owner, so opening it for reading fails for an ordinary user.
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    QVERIFY(QDir().mkdir(dir.file(QStringLiteral("folder"))));
    QVERIFY(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("fifo"))).constData(), 0666) == 0);
    // An absolute name is used as it is; any other name is placed inside the temporary folder.
    const QString path = name.startsWith(u'/') ? name : dir.file(name);

    QByteArray bytes;
    TextPair reason;
    RegularFileFailure why;
    // readRegularFile returns true only for the regular file; why.kind tells the failures apart.
    QCOMPARE(readRegularFile(path, 64, bytes, reason, &why), failure == RegularFileFailure::None);
    QCOMPARE(int(why.kind), failure);
    // reason is filled exactly when the read fails, and the system error text only when an
    // existing file could not be read.
    QCOMPARE(reason.english.isEmpty(), failure == RegularFileFailure::None);
    QCOMPARE(why.systemText.isEmpty(), failure != RegularFileFailure::Unreadable);
}

void TestFileHelpers::newFilesFollowTheUmask_data()
{
    QTest::addColumn<int>("saver");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("oldMode"); // 0: a new file
    QTest::addColumn<int>("mode");
    for (const auto &[saver, saverName] : kSavers) {
        // A new file gets 0666 less the umask: 0666 & ~022 is 0644, & ~077 is 0600, and & ~002 is
        // 0664.
        QTest::addRow("%s, new, umask 022", saverName) << int(saver) << 022 << 0 << 0644;
        QTest::addRow("%s, new, umask 077", saverName) << int(saver) << 077 << 0 << 0600;
        QTest::addRow("%s, new, umask 002", saverName) << int(saver) << 002 << 0 << 0664;
        // A replaced file keeps what its user chose, whatever the umask.
        QTest::addRow("%s, replaced 0640, umask 077", saverName)
            << int(saver) << 077 << 0640 << 0640;
        QTest::addRow("%s, replaced 0604, umask 022", saverName)
            << int(saver) << 022 << 0604 << 0604;
    }
}

// Every file the program saves is made as any program makes its files: read and write for
// everyone, less the umask; one it replaces keeps its mode.
void TestFileHelpers::newFilesFollowTheUmask()
{
    QFETCH(int, saver);
    QFETCH(int, mask);
    QFETCH(int, oldMode);
    QFETCH(int, mode);
    const Saver how = Saver(saver);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("made") + extensionOf(how));
    if (oldMode != 0) {
        dir.write(QStringLiteral("made") + extensionOf(how), "[A]\r\nk=1\r\n");
        // chmod sets the old mode exactly; the umask applies only to files being created.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)) == 0);
    }
    ScriptedPrompt prompt;
    bool saved = false;
    {
        // The umask is set only around the save, so files the test itself creates are not
        // affected.
        const Umask umask(mask);
        saved = saveWith(how, path);
    }
    QVERIFY(saved);
    // The modes are compared as octal strings, so a failure prints them in octal.
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(mode, 8));
}

namespace {

// Lists every entry below folder, including hidden entries and folders, as sorted full paths, so
// two listings can be compared for any change.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// An installed layout below root: <root>/bin and <root>/share/zqpyrant with the empty log.
void makeInstalledLayout(const QString &root)
{
    // mkpath also creates root and any missing parents.
    QDir().mkpath(root + QStringLiteral("bin"));
    QDir().mkpath(root + QStringLiteral("share/zqpyrant"));
    QFile database(root + QStringLiteral("share/zqpyrant/DataQ2.db"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.write("empty log");
    database.close();
    // The installed log is read-only, so the user's copy made by prepare must be made writable
    // rather than keep this mode.
    QFile::setPermissions(database.fileName(), QFile::ReadOwner | QFile::ReadOther);
}

} // namespace

void TestFileHelpers::programFolders_data()
{
    QTest::addColumn<bool>("installedLayout");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("share");    // "exe" or "share"
    QTest::addColumn<QString>("settings"); // "exe", "config" or "chosen"
    QTest::addColumn<QString>("data");     // "exe", "data" or "chosen"
    const int portable = int(ProgramFolders::Kind::Portable);
    const int installed = int(ProgramFolders::Kind::Installed);
    const int chosen = int(ProgramFolders::Kind::Chosen);
    QTest::newRow("writable folder") << false << false << "" << portable << "exe"
                                     << "exe"
                                     << "exe";
    QTest::newRow("installed layout") << true << false << "" << installed << "share"
                                      << "config"
                                      << "data";
    QTest::newRow("read-only installed") << true << true << "" << installed << "share"
                                         << "config"
                                         << "data";
    // A write-protected program folder gives Installed even without the share layout; the share
    // folder then stays the program folder.
    QTest::newRow("read-only folder") << false << true << "" << installed << "exe"
                                      << "config"
                                      << "data";
    // A chosen folder takes both settings and data whatever the layout, while the share folder
    // still follows the layout.
    QTest::newRow("chosen, installed") << true << true << "mine" << chosen << "share"
                                       << "chosen"
                                       << "chosen";
    QTest::newRow("chosen, portable") << false << false << "mine" << chosen << "exe"
                                      << "chosen"
                                      << "chosen";
}

void TestFileHelpers::programFolders()
{
    QFETCH(bool, installedLayout);
    QFETCH(bool, readOnly);
    QFETCH(QString, chosen);
    QFETCH(int, kind);
    QFETCH(QString, share);
    QFETCH(QString, settings);
    QFETCH(QString, data);
    TempFolder dir;
    // root ends with a slash, so paths are built by plain concatenation.
    const QString root = dir.path() + QStringLiteral("usr/");
    if (installedLayout)
        makeInstalledLayout(root);
    // The program folder is bin below root in the installed layout and root itself otherwise.
    const QString exe = installedLayout ? root + QStringLiteral("bin/") : root;
    QDir().mkpath(exe);
    if (readOnly)
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    // The per-user folders point into the temporary folder, so the real home is not touched.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/data")));
    const QString chosenPath = chosen.isEmpty() ? QString() : dir.path() + chosen;

    const ProgramFolders folders = ProgramFolders::decide(exe, chosenPath);
    // Write right is restored right after decide, before any check can end the test early.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The expected folders end with a slash, since they are compared with the ProgramFolders
    // fields as strings.
    const QHash<QString, QString> paths{
        {QStringLiteral("exe"), exe},
        {QStringLiteral("share"), root + QStringLiteral("share/zqpyrant/")},
        {QStringLiteral("config"), dir.path() + QStringLiteral("home/config/zqpyrant/")},
        {QStringLiteral("data"), dir.path() + QStringLiteral("home/data/zqpyrant/")},
        {QStringLiteral("chosen"), chosenPath + QLatin1Char('/')}};
    QCOMPARE(int(folders.kind), kind);
    QCOMPARE(folders.programFolder, exe);
    QCOMPARE(folders.shareFolder, paths.value(share));
    QCOMPARE(folders.settingsFolder, paths.value(settings));
    QCOMPARE(folders.dataFolder, paths.value(data));
    // userFolders lists the distinct settings and data folders: one when both are the same folder,
    // two otherwise.
    QCOMPARE(folders.userFolders().size(), settings == data ? 1 : 2);
}

void TestFileHelpers::preparesUserFolders()
{
    TempFolder dir;
    const QString root = dir.path() + QStringLiteral("usr/");
    makeInstalledLayout(root);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/data")));
    // A listing of the installed tree taken before prepare, to show later that nothing in it
    // changed.
    const QStringList installed = filesBelow(root);
    const ProgramFolders folders = ProgramFolders::decide(root + QStringLiteral("bin"), QString());

    // First start: the folders are made and the user gets a writable copy of the empty log.
    QVERIFY(folders.prepare());
    QVERIFY(QFileInfo(folders.settingsFolder).isDir());
    const QString database = folders.dataFolder + QStringLiteral("DataQ2.db");
    QCOMPARE(readAll(database), QByteArray("empty log"));
    QVERIFY(QFileInfo(database).isWritable());
    // Only the log is copied into the data folder.
    QCOMPARE(QDir(folders.dataFolder).entryList(QDir::Files), QStringList{"DataQ2.db"});

    // Later starts keep the user's log.
    QFile log(database);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("the user's log");
    log.close();
    QVERIFY(folders.prepare());
    QCOMPARE(readAll(database), QByteArray("the user's log"));
    // Neither prepare call changed the installed tree.
    QCOMPARE(filesBelow(root), installed);

    // A portable folder is left alone.
    const QStringList portable = filesBelow(dir.path());
    // ProgramFolders::portable builds the folders for a portable program folder directly, without
    // decide.
    QVERIFY(ProgramFolders::portable(dir.path()).prepare());
    QCOMPARE(filesBelow(dir.path()), portable);

    // A per-user folder that cannot be made fails.
    QFile::setPermissions(dir.path() + QStringLiteral("home/data"),
                          QFile::ReadOwner | QFile::ExeOwner);
    // The new data path lies below the protected folder, so it cannot be created and prepare must
    // return false.
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(dir.path() + QStringLiteral("home/data/below/protected")));
    QVERIFY(!ProgramFolders::decide(root + QStringLiteral("bin"), QString()).prepare());
    QFile::setPermissions(dir.path() + QStringLiteral("home/data"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFileHelpers::preparedFilesFollowTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("umask 022") << 022 << 0644;
    QTest::newRow("umask 077") << 077 << 0600;
}

// The user's copy of the log and the settings taken over are the user's own files, made
// under the umask whatever the mode of what they were copied from.
void TestFileHelpers::preparedFilesFollowTheUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    TempFolder dir;
    const QString root = dir.path() + QStringLiteral("usr/");
    makeInstalledLayout(root);
    // The settings file beside the program is group-writable, 0664, so the test shows that its
    // mode does not carry over.
    const QString beside = root + QStringLiteral("bin/ZQ Tool.ini");
    dir.write(QStringLiteral("usr/bin/ZQ Tool.ini"), "[Language]\r\nLanguage=D\r\n");
    QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/data")));
    const ProgramFolders folders = ProgramFolders::decide(root + QStringLiteral("bin"), QString());
    QString takenOverFrom;
    {
        const Umask umask(mask);
        // prepare reports through takenOverFrom the path it took the settings from.
        QVERIFY(folders.prepare(&takenOverFrom));
    }
    QCOMPARE(takenOverFrom, beside);
    // The log copy, from a 0404 source, and the taken settings, from a 0664 source, both end with
    // 0666 less the umask.
    QCOMPARE(QString::number(modeOf(folders.dataFolder + QStringLiteral("DataQ2.db")), 8),
             QString::number(mode, 8));
    QCOMPARE(QString::number(modeOf(folders.settingsFolder + QStringLiteral("ZQ Tool.ini")), 8),
             QString::number(mode, 8));
}

void TestFileHelpers::settingsBesideTheProgramAreTakenOverOnce_data()
{
    QTest::addColumn<bool>("present"); // a settings file beside the program
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<bool>("takenOver");
    // The three sections stand for the language, port numbers and recent files that are taken
    // over.
    const QByteArray settings = "[Language]\r\nLanguage=D\r\n[SerialPorts]\r\nCOM3=/dev/zq3\r\n"
                                "[QuorixHistory]\r\nFile_1=/race.qd2\r\n";
    QTest::newRow("settings beside") << true << settings << true;
    QTest::newRow("none beside") << false << QByteArray() << false;
    // An empty file beside the program counts as nothing to take over.
    QTest::newRow("empty beside") << true << QByteArray() << false;
}

// A portable folder that became write-protected moves the program to the per-user folders;
// the language, port numbers and recent files kept beside the program go along once, and the
// file beside the program stays as it was.
void TestFileHelpers::settingsBesideTheProgramAreTakenOverOnce()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, beside);
    QFETCH(bool, takenOver);
    TempFolder dir;
    const QString exe = dir.path() + QStringLiteral("portable/");
    QVERIFY(QDir().mkpath(exe));
    const QString old = exe + QStringLiteral("ZQ Tool.ini");
    if (present)
        dir.write(QStringLiteral("portable/ZQ Tool.ini"), beside);
    dir.write(QStringLiteral("portable/DataQ2.db"), "the user's log");
    // Write-protecting the portable folder makes decide choose the per-user folders, as checked
    // just below.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("home/data")));

    const ProgramFolders folders = ProgramFolders::decide(exe, QString());
    QCOMPARE(int(folders.kind), int(ProgramFolders::Kind::Installed));
    const QString settings = folders.settingsFolder + QStringLiteral("ZQ Tool.ini");
    // Starts as a non-empty marker, so the check shows that prepare clears it when nothing is
    // taken over.
    QString takenOverFrom = QStringLiteral("unset");
    QVERIFY(folders.prepare(&takenOverFrom));
    QCOMPARE(takenOverFrom, takenOver ? old : QString());
    QCOMPARE(QFileInfo::exists(settings), takenOver);
    if (takenOver)
        QCOMPARE(readAll(settings), beside);
    // The log in the data folder must hold the contents of the log beside the program.
    QCOMPARE(readAll(folders.dataFolder + QStringLiteral("DataQ2.db")),
             QByteArray("the user's log"));

    // Once: the user's own settings are never replaced by the old ones again.
    const QByteArray own = "[Language]\r\nLanguage=E\r\n";
    dir.write(QStringLiteral("home/config/zqpyrant/ZQ Tool.ini"), own);
    // The second prepare finds the user's own settings, takes nothing, and reports an empty path.
    QVERIFY(folders.prepare(&takenOverFrom));
    QVERIFY(takenOverFrom.isEmpty());
    QCOMPARE(readAll(settings), own);
    // The file beside the program is still there, unchanged.
    if (present)
        QCOMPARE(readAll(old), beside);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFileHelpers::chosenDataFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("error");
    // With neither the option nor the environment variable set, the folder is empty and the
    // arguments stay.
    QTest::newRow("none") << QStringList{"race.qd2"} << ""
                          << "" << QStringList{"race.qd2"} << false;
    QTest::newRow("environment") << QStringList{"race.qd2"} << "/env"
                                 << "/env" << QStringList{"race.qd2"} << false;
    // The option wins over the environment variable and is removed together with its value.
    QTest::newRow("option wins") << QStringList{"--data-folder", "/opt", "race.qd2"} << "/env"
                                 << "/opt" << QStringList{"race.qd2"} << false;
    QTest::newRow("with equals") << QStringList{"read", "--data-folder=/a b"} << ""
                                 << "/a b" << QStringList{"read"} << false;
    // After -- nothing is taken as an option, so every argument stays.
    QTest::newRow("after the end of options")
        << QStringList{"--", "--data-folder", "/opt"} << ""
        << "" << QStringList{"--", "--data-folder", "/opt"} << false;
    // An option without a value is an error; the folder is empty rather than the environment's,
    // and the option is removed.
    QTest::newRow("folder missing") << QStringList{"--data-folder"} << "/env"
                                    << "" << QStringList{} << true;
    // An empty value after = is an error too, and the other arguments stay.
    QTest::newRow("empty folder") << QStringList{"--data-folder=", "x"} << ""
                                  << "" << QStringList{"x"} << true;
}

void TestFileHelpers::chosenDataFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, folder);
    QFETCH(QStringList, left);
    QFETCH(bool, error);
    // The variable is set or cleared for each row, so no value from an earlier row or the outer
    // environment gets in.
    if (environment.isEmpty())
        qunsetenv(kDataFolderVariable);
    else
        qputenv(kDataFolderVariable, environment.toUtf8());
    QString message;
    // arguments is changed in place: the option and its value are taken out.
    QCOMPARE(takeChosenDataFolder(arguments, message), folder);
    QCOMPARE(arguments, left);
    QCOMPARE(!message.isEmpty(), error);
    // Cleared again, so later tests see no chosen folder.
    qunsetenv(kDataFolderVariable);
}

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
