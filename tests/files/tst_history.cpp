/*
 * Tests a recent-files history that keeps a capped, newest-first list of names in one numbered
 * section of an INI file, saves the list there in place, fills a menu, prompts when a chosen file
 * is missing and shortens paths for captions. Each test makes a TempFolder and a THistory with
 * capacity 10, a section name, the INI path, an optional menu and a language. A second THistory
 * built on the same INI checks what was saved. ScriptedPrompt records prompts instead of showing
 * them, so tests compare the prompt count, last text, kind and buttons.
 */
#include "files/history.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QFile>
#include <QTest>

namespace {
// Gives an empty array when the file cannot be opened, so a later comparison fails instead of
// reading nothing silently.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records what the history does to its menu.
class RecordingMenu final : public HistoryMenu
{
public:
    void removeEntries() override { entries.clear(); }
    void setSeparatorVisible(bool visible) override { separatorVisible = visible; }
    void appendEntry(const QString &caption, int tag) override { entries.append({caption, tag}); }

    struct Entry
    {
        QString caption;
        int tag;
    };
    // Entries are kept in call order; removeEntries empties the list, so after each rebuild only
    // the current list remains.
    QList<Entry> entries;
    // Starts true so buildsMenu can see that building from an empty list hid the separator.
    bool separatorVisible = true;
};

// Makes one single-character entry per character, e.g. "CAB" gives {"C","A","B"}, which keeps the
// row data short.
QStringList letters(const QString &s)
{
    QStringList out;
    for (QChar c : s)
        out << QString(c);
    return out;
}
} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The run stops here if this fails, before any test that depends on file permissions.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }

    void addsFiles_data();
    void addsFiles();
    void nameWithLineBreakIsNotKept_data();
    void nameWithLineBreakIsNotKept();
    void loadsAndSavesTheSection();
    void buildsMenu();
    void getFileOfMissingFile_data();
    void getFileOfMissingFile();
    void reportsUnreadableAndUnwritableFile();
    void savesIntoReadOnlyFolder();
    void shortensPaths_data();
    void shortensPaths();
};

// With capacity 10, "full drops oldest" puts K first and drops J. "present moves to front" takes C
// from index 2 and keeps 10 entries. Adding the current first entry changes nothing. Names compare
// case-sensitively, so "b" is a new entry.
void TestHistory::addsFiles_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("empty") << QStringList() << "A" << QStringList{"A"};
    QTest::newRow("not full") << letters("AB") << "C" << letters("CAB");
    QTest::newRow("full drops oldest") << letters("ABCDEFGHIJ") << "K" << letters("KABCDEFGHI");
    QTest::newRow("present moves to front")
        << letters("ABCDEFGHIJ") << "C" << letters("CABDEFGHIJ");
    QTest::newRow("newest stays") << letters("AB") << "A" << letters("AB");
    QTest::newRow("other case is new") << letters("AB") << "b" << letters("bAB");
}

void TestHistory::addsFiles()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    TempFolder dir;
    const QString ini = dir.file(QStringLiteral("ZQ Tool.ini"));
    THistory history(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("E"));
    // Setting Files directly saves nothing, so the reloaded copy can only match if AddFile wrote
    // the whole list.
    history.Files = before;
    history.AddFile(added);
    QCOMPARE(history.Files, after);
    THistory reloaded(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("E"));
    QCOMPARE(reloaded.Files, after);
}

void TestHistory::nameWithLineBreakIsNotKept_data()
{
    QTest::addColumn<QString>("name");
    // Both break characters are rejected; the list stays A, B, with A first because it was added
    // last.
    QTest::newRow("line feed") << "/x/C\nD.qd2";
    QTest::newRow("carriage return") << "/x/C\rD.qd2";
}

// The list file keeps one name per line: a name with a line break would come back as two
// entries, the first of them naming another file.
void TestHistory::nameWithLineBreakIsNotKept()
{
    QFETCH(QString, name);
    TempFolder dir;
    const QString ini = dir.file(QStringLiteral("ZQ Tool.ini"));
    THistory history(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("E"));
    history.AddFile(QStringLiteral("B"));
    history.AddFile(QStringLiteral("A"));
    history.AddFile(name);
    QCOMPARE(history.Files, letters("AB"));
    THistory reloaded(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("E"));
    QCOMPARE(reloaded.Files, letters("AB"));
}

void TestHistory::loadsAndSavesTheSection()
{
    TempFolder dir;
    const QString ini = dir.write(
        QStringLiteral("ZQ Tool.ini"),
        "[Language]\r\nLanguage=D\r\n[QuorixHistory]\r\nFile_1=/home/m\xfcller/a.qd2\r\n"
        "File_2=\r\nFile_3=/b.qd2\r\nFile_11=/ignored.qd2\r\n[User]\r\nShowBanner=True\r\n");
    // Empty File_2 is skipped and File_11 lies beyond capacity 10, so only two names are loaded;
    // the non-ASCII byte must come back as the same character.
    THistory history(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("D"));
    QCOMPARE(history.Files, QStringList({"/home/müller/a.qd2", "/b.qd2"}));
    // The list becomes /c.qd2, then the two loaded names, saved as File_1 to File_3.
    history.AddFile(QStringLiteral("/c.qd2"));
    // Written value by value in place; File_3 beyond the old length is overwritten,
    // other sections stay.
    QCOMPARE(readAll(ini),
             QByteArray("[Language]\r\nLanguage=D\r\n[QuorixHistory]\r\nFile_1=/c.qd2\r\n"
                        "File_2=/home/m\xfcller/a.qd2\r\nFile_3=/b.qd2\r\nFile_11=/ignored.qd2\r\n"
                        "[User]\r\nShowBanner=True\r\n"));
}

void TestHistory::buildsMenu()
{
    TempFolder dir;
    RecordingMenu menu;
    // Passing a menu makes the constructor build it at once; an empty list gives no entries and a
    // hidden separator.
    THistory history(10, QStringLiteral("QuorixHistory"), dir.file(QStringLiteral("ZQ Tool.ini")),
                     &menu, QStringLiteral("E"));
    QVERIFY(!menu.separatorVisible);
    QVERIFY(menu.entries.isEmpty());
    const QString longPath = QStringLiteral("/home/racer/Documents/Controller Settings/Season "
                                            "2024/race-setup-final.qd2");
    history.AddFile(longPath);
    history.AddFile(QStringLiteral("/home/R&D/a.qd2"));
    QVERIFY(menu.separatorVisible);
    QCOMPARE(menu.entries.size(), 2);
    // Captions are "&N " with a 1-based number, newest first. The ampersand in the path is doubled
    // so it shows literally. The tag is the 0-based list index.
    QCOMPARE(menu.entries[0].caption, QStringLiteral("&1 /home/R&&D/a.qd2"));
    QCOMPARE(menu.entries[0].tag, 0);
    // The long path is shortened the same way ShortenPath does it.
    QCOMPARE(menu.entries[1].caption,
             QStringLiteral("&2 /home/racer/Documents/.../race-setup-final.qd2"));
    QCOMPARE(menu.entries[1].tag, 1);
}

void TestHistory::getFileOfMissingFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<PromptButton>("answer");
    QTest::addColumn<THistory::Status>("status");
    QTest::addColumn<QString>("message");
    // Both "D" (used later) and "Deutsch" lead to the German texts.
    QTest::newRow("OK, English") << "E" << PromptButton::Ok << THistory::Status::ChooseOther
                                 << "Cannot Open File. (gone.qd2)";
    QTest::newRow("Cancel, German")
        << "Deutsch" << PromptButton::Cancel << THistory::Status::Cancelled
        << "Kann Datei nicht öffnen. (gone.qd2)";
}

void TestHistory::getFileOfMissingFile()
{
    QFETCH(QString, language);
    QFETCH(PromptButton, answer);
    QFETCH(THistory::Status, status);
    QFETCH(QString, message);
    TempFolder dir;
    const QString present = dir.write(QStringLiteral("here.qd2"), "[AddData]\r\n");
    THistory history(10, QStringLiteral("QuorixHistory"), dir.file(QStringLiteral("ZQ Tool.ini")),
                     nullptr, language);
    history.Files = {dir.file(QStringLiteral("gone.qd2")), present};
    ScriptedPrompt prompt;
    prompt.answerWith(answer);
    // When the check is on and the file is missing, an Information prompt with Ok and Cancel
    // appears. Ok gives ChooseOther and Cancel gives Cancelled, and the name is empty in both
    // cases.
    const THistory::Choice missing = history.GetFile(0, true);
    QCOMPARE(missing.name, QString());
    QCOMPARE(missing.status, status);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), message);
    QCOMPARE(prompt.asked().last().kind, PromptKind::Information);
    QCOMPARE(prompt.asked().last().buttons, PromptButton::Ok | PromptButton::Cancel);

    // With the check off, the stored name comes back without a prompt.
    QCOMPARE(history.GetFile(0, false).name, dir.file(QStringLiteral("gone.qd2")));
    QCOMPARE(history.GetFile(1, true).name, present);
    QCOMPARE(history.GetFile(1, true).status, THistory::Status::Open);
    // Index 5 is beyond the two entries, so the name is empty and no prompt appears; the count
    // stays 1.
    QCOMPARE(history.GetFile(5, true).name, QString());
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(history.Files.size(), 2); // the missing entry stays
}

void TestHistory::reportsUnreadableAndUnwritableFile()
{
    TempFolder dir;
    ScriptedPrompt prompt;
    // A folder where the settings file should be can be neither read nor written.
    THistory history(10, QStringLiteral("QuorixHistory"), dir.path(), nullptr, QStringLiteral("E"));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Error while reading the INI file \"" + dir.path() + "\".");
    QCOMPARE(prompt.asked().last().kind, PromptKind::Error);
    history.AddFile(QStringLiteral("/a.qd2"));
    QCOMPARE(history.Files, QStringList{"/a.qd2"});
    QCOMPARE(prompt.count(), 2);
    QCOMPARE(prompt.lastText(), "Error while writing the INI file \"" + dir.path() + "\".");

    // SaveList picks the message language when it is called, so changing Language here switches
    // the error text to German.
    history.Language = QStringLiteral("D");
    QVERIFY(!history.SaveList());
    QCOMPARE(prompt.lastText(), "Fehler beim Schreiben der INI-Datei \"" + dir.path() + "\".");
}

// A writable settings file in a folder that refuses new files keeps the list without an error.
void TestHistory::savesIntoReadOnlyFolder()
{
    TempFolder dir;
    const QString ini = dir.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\nLanguage=E\r\n");
    // Taking write access from the folder stops new files there while the existing INI stays
    // writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    ScriptedPrompt prompt;
    THistory history(10, QStringLiteral("QuorixHistory"), ini, nullptr, QStringLiteral("E"));
    history.AddFile(QStringLiteral("/a.qd2"));
    const QByteArray content = readAll(ini);
    // Write access is restored before any comparison, so TempFolder can clean up even if a check
    // fails.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(prompt.count(), 0);
    // The missing section is added after the existing ones.
    QCOMPARE(content,
             QByteArray("[Language]\r\nLanguage=E\r\n[QuorixHistory]\r\nFile_1=/a.qd2\r\n"));
}

void TestHistory::shortensPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    // name60 is 56 + 4 = 60 characters. "fifty" is 10 + 36 + 4 = 50 characters, exactly the
    // default limit.
    const QString name60 = QString(56, QLatin1Char('n')) + QStringLiteral(".qd2");
    const QString fifty =
        QStringLiteral("C:\\Folder\\") + QString(36, QLatin1Char('x')) + QStringLiteral(".qd2");
    QTest::newRow("50 characters unshortened") << fifty << fifty;
    // At 51 characters the middle folder becomes "...": 7 + 37 + 4 = 48.
    QTest::newRow("51 characters shortened")
        << QStringLiteral("C:\\Folder\\") + QString(37, QLatin1Char('x')) + QStringLiteral(".qd2")
        << QStringLiteral("C:\\...\\") + QString(37, QLatin1Char('x')) + QStringLiteral(".qd2");
    // As many leading folders as fit are kept: 26 characters of folders + "...\" (4) + 20 for the
    // name = 50.
    QTest::newRow("88 characters")
        << "C:\\Users\\SomeLongUserName\\Documents\\Controller Settings\\Season "
           "2024\\race-setup-final.qd2"
        << "C:\\Users\\SomeLongUserName\\...\\race-setup-final.qd2";
    // Even "C:\...\" plus name60 is over the limit, so it is cut to 47 characters and "..." is
    // added, giving 50.
    QTest::newRow("long file name cut")
        << "C:\\A\\" + name60 << QString("C:\\...\\" + name60).left(47) + "...";
    QTest::newRow("file in drive root")
        << "C:\\" + name60 << QString("C:\\" + name60).left(47) + "...";
    // With no separator the name is simply cut to 47 characters plus "...".
    QTest::newRow("bare name") << name60 << name60.left(47) + "...";
    // The server and share part is kept in front of "..." like a drive.
    QTest::newRow("network path") << "\\\\server\\share\\settings\\season 2024\\team\\" +
                                         name60.left(20)
                                  << "\\\\server\\share\\settings\\...\\" + name60.left(20);
    QTest::newRow("network path still too long")
        << "\\\\server\\share\\" + name60 << QString("\\\\server\\...\\" + name60).left(47) + "...";
    // Here 46 characters fit; keeping the next folder as well would exceed 50.
    QTest::newRow("linux path")
        << "/home/racer/Documents/Controller Settings/Season 2024/race-setup-final.qd2"
        << "/home/racer/Documents/.../race-setup-final.qd2";
    QTest::newRow("linux root file") << "/" + name60 << QString("/" + name60).left(47) + "...";
}

void TestHistory::shortensPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    TempFolder dir;
    THistory history(10, QStringLiteral("QuorixHistory"), dir.file(QStringLiteral("x.ini")),
                     nullptr, QStringLiteral("E"));
    QCOMPARE(history.ShortenPath(path), shown);
    // Every expected text fits the default limit of 50.
    QVERIFY(shown.size() <= 50);
    // Smaller MaxCaption values, including 0 and values shorter than "...", must still give
    // results no longer than the limit.
    for (int max : {0, 2, 3, 4, 10}) {
        history.MaxCaption = max;
        QVERIFY(history.ShortenPath(path).size() <= max);
    }
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
