// The help window and the help requests of the program, on the built help files.
#include "base/language.h"
#include "gui/help/chmarchive.h"
#include "gui/help/helpbrowser.h"
#include "gui/help/helpbuttons.h"
#include "gui/help/helpwindow.h"
#include "gui/help/showhelp.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// These are the two help archive names. In the router tests the letter "D" leads to the first and
// "E" to the second.
const QString kGerman = QStringLiteral("ZQ_Pyrant_PC_German.chm");
const QString kEnglish = QStringLiteral("ZQ_Pyrant_PC_English.chm");

// ZQ_PROGRAM_DIR is a string-literal macro joined with "/" at compile time, so every test reads
// the help files from that one folder.
QString programFile(const QString &name)
{
    return QStringLiteral(ZQ_PROGRAM_DIR "/") + name;
}

// Copies a help file from the program folder into a temporary folder. QFile::copy returns false
// when the source is missing or the target already exists, which fails the caller's QVERIFY.
bool copyInto(const TempFolder &folder, const QString &name)
{
    return QFile::copy(programFile(name), folder.file(name));
}

// Sets the language for one test and puts the previous one back.
class LanguageGuard
{
public:
    // Remembers the current letter before replacing it. The destructor restores it even when a
    // QVERIFY or QCOMPARE returns early from the test, so no language carries over into the next
    // test.
    explicit LanguageGuard(const QString &letter) : m_previous(Language::letter())
    {
        Language::setLetter(letter);
    }
    ~LanguageGuard() { Language::setLetter(m_previous); }

private:
    QString m_previous;
};

} // namespace

// QTest runs each private slot in turn. The _data slots supply rows for the slot of the same name.
class TestHelpWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheTopicsPage_data();
    void showsTheTopicsPage();
    void emptyTopicShowsTheStartPage();
    void opensInsideTheWorkArea_data();
    void opensInsideTheWorkArea();
    void helpButtonTopics_data();
    void helpButtonTopics();
    void missingTopicShowsStartPageWithNote();
    void contentsTreeGroupsThePages();
    void followsLinksBackAndForward();
    void neverLoadsFromOutsideTheFile();
    void searchFindsPagesByTheirText();
    void oneWindowFollowsTheLanguage();
    void missingFileIsReported_data();
    void missingFileIsReported();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void englishWithOnlyTheGermanFile();
    void damagedPagesLeaveANote();
    void hashFolder();
    void helpAvailabilityAtFirstShow_data();
    void helpAvailabilityAtFirstShow();
    void screenshots();
};

// Each row names an archive, a topic and the text the shown page must begin with. The page file is
// always the topic plus ".htm", even where the heading reads differently or has umlauts that the
// topic writes in plain letters.
void TestHelpWindow::showsTheTopicsPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("heading");
    QTest::newRow("German ABS") << kGerman << "ABS"
                                << "ABS";
    QTest::newRow("German umlaut") << kGerman << "Rueckwaertsmodus"
                                   << "Rückwärtsmodus";
    QTest::newRow("English cut name") << kEnglish << "Strombegrenzung_bei_Uebertempe"
                                      << "Current limit if excess temperature";
    QTest::newRow("English numbered") << kEnglish << "20_Vollgaspunkt"
                                      << "Full Throttle";
}

// showTopic opens the archive and returns its status. With a known topic the window is visible,
// has no note, and the browser text begins with the heading. On failure only the first 80
// characters of the text are printed.
void TestHelpWindow::showsTheTopicsPage()
{
    QFETCH(QString, file);
    QFETCH(QString, topic);
    QFETCH(QString, heading);
    THelpWindow window;
    QCOMPARE(window.showTopic(programFile(file), topic), ChmArchive::Status::Open);
    QCOMPARE(window.currentPage(), topic + QStringLiteral(".htm"));
    QVERIFY(window.note().isEmpty());
    const QString text = window.browser()->toPlainText();
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(80)));
    QVERIFY(window.isVisible());
}

// Three work areas: one lower than 700 pixels with a panel above it, one large screen, and one
// offset to the right as on a second screen.
void TestHelpWindow::opensInsideTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("1024 x 600 with a panel") << QRect(0, 24, 1024, 576);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1050);
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 720);
}

// The help window is placed whole inside the work area, title bar included, however small.
void TestHelpWindow::opensInsideTheWorkArea()
{
    QFETCH(QRect, area);
    // These margins, 4 at the sides and bottom and 30 on top, are added to the window geometry to
    // form the outer rectangle that must fit in the area.
    const QMargins frame(4, 30, 4, 4);
    THelpWindow window;
    window.placeInWorkArea(area, frame);
    QVERIFY2(area.contains(window.geometry().marginsAdded(frame)),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    // Where there is room, it keeps its size and sits in the middle.
    if (area.height() > 700) {
        // Only the two areas higher than 700 pixels leave room for the full 900 by 620 size. The
        // 576 pixel high area is checked for containment alone.
        QCOMPARE(window.size(), QSize(900, 620));
        // Centring the outer rectangle puts the inner geometry's centre (30 − 4) / 2 = 13 pixels
        // below the area centre. Integer rounding allows one pixel either way.
        const QPoint off = window.geometry().center() - (area.center() + QPoint(0, 13));
        QVERIFY(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1);
    }
}

// An empty topic opens start.htm and leaves no note.
void TestHelpWindow::emptyTopicShowsTheStartPage()
{
    THelpWindow window;
    QCOMPARE(window.showTopic(programFile(kGerman), QString()), ChmArchive::Status::Open);
    QCOMPARE(window.currentPage(), QStringLiteral("start.htm"));
    QVERIFY(window.note().isEmpty());
}

// Each row pairs a button's object name with the page it must open in the English file. Some
// buttons lead to the start page rather than a page of their own.
void TestHelpWindow::helpButtonTopics_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::newRow("telemetry: start page") << "BitBtn_Telem_Help"
                                           << "start.htm";
    QTest::newRow("option byte 4: start page") << "BitBtn_Reserved4_Help"
                                               << "start.htm";
    QTest::newRow("twin") << "BitBtn_ProNumber_Help_SM"
                          << "25_Programmnummer.htm";
    QTest::newRow("cut name") << "BitBtn_Res1_5"
                              << "Keine_BEC_Spannung_bei_Program.htm";
    QTest::newRow("option byte 2") << "BitBtn_activeDiodeModeHelp"
                                   << "Reserved_2.htm";
}

void TestHelpWindow::helpButtonTopics()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    // helpTopicOfButton maps a button name to an optional topic. Every row's button must have one,
    // while BitBtn_Receive has none.
    const std::optional<QString> topic = helpTopicOfButton(button);
    QVERIFY(topic);
    // The guard sets English before the router is built, and the prompt object exists before any
    // help request is made.
    LanguageGuard english(QStringLiteral("E"));
    HelpRouter router(QStringLiteral(ZQ_PROGRAM_DIR));
    ScriptedPrompt prompt;
    QVERIFY(router.ShowHelpTopic(*topic));
    QCOMPARE(router.window()->currentPage(), page);
    QVERIFY(router.window()->note().isEmpty());
    QVERIFY(!helpTopicOfButton(QStringLiteral("BitBtn_Receive")));
}

// A topic missing from the archive still opens the file with status Open. The window falls back to
// start.htm and leaves a note naming the topic.
void TestHelpWindow::missingTopicShowsStartPageWithNote()
{
    LanguageGuard english(QStringLiteral("E"));
    THelpWindow window;
    QCOMPARE(window.showTopic(programFile(kEnglish), QStringLiteral("No_Such_Topic")),
             ChmArchive::Status::Open);
    QCOMPARE(window.currentPage(), QStringLiteral("start.htm"));
    QVERIFY2(window.note().contains(QLatin1String("\"No_Such_Topic\" is not in this help file")),
             qPrintable(window.note()));
    // The next request that finds its page clears the note.
    window.showTopic(programFile(kEnglish), QStringLiteral("ABS"));
    QVERIFY(window.note().isEmpty());
}

// The contents tree's top-level items are groups of pages. The names checked are German because
// the German file is loaded.
void TestHelpWindow::contentsTreeGroupsThePages()
{
    THelpWindow window;
    QCOMPARE(window.showContents(programFile(kGerman)), ChmArchive::Status::Open);
    QTreeWidget *tree = window.contentsTree();
    QStringList groups;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        groups << tree->topLevelItem(i)->text(0);
    QVERIFY2(groups.contains(QStringLiteral("Beschleunigung")), qPrintable(groups.join(u'|')));
    QVERIFY(groups.contains(QStringLiteral("Bremse / Rückwärts")));

    // Clicking an entry opens its page and the tree follows the page shown.
    const QList<QTreeWidgetItem *> found =
        tree->findItems(QStringLiteral("Softbremse"), Qt::MatchRecursive | Qt::MatchStartsWith);
    QVERIFY(!found.isEmpty());
    // Emitting itemActivated directly runs whatever is connected to activation, as a user's
    // activation would, without the tree being on screen.
    Q_EMIT tree->itemActivated(found.first(), 0);
    QCOMPARE(window.currentPage(), QStringLiteral("Softbrake.htm"));
    QCOMPARE(tree->currentItem(), found.first());
    // openLink moves the tree's current item to the entry whose UserRole data holds the page file
    // name.
    window.openLink(QUrl(QStringLiteral("ABS.htm")));
    QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("ABS.htm"));
}

// Links build the browser's history: ABS, Softbrake, then start, with the fragment "#top" dropped
// from currentPage. Two steps back return to ABS, and one step forward to Softbrake.
void TestHelpWindow::followsLinksBackAndForward()
{
    THelpWindow window;
    window.showTopic(programFile(kGerman), QStringLiteral("ABS"));
    window.openLink(QUrl(QStringLiteral("Softbrake.htm")));
    QCOMPARE(window.currentPage(), QStringLiteral("Softbrake.htm"));
    window.openLink(QUrl(QStringLiteral("start.htm#top")));
    QCOMPARE(window.currentPage(), QStringLiteral("start.htm"));
    window.browser()->backward();
    QCOMPARE(window.currentPage(), QStringLiteral("Softbrake.htm"));
    window.browser()->backward();
    QCOMPARE(window.currentPage(), QStringLiteral("ABS.htm"));
    window.browser()->forward();
    QCOMPARE(window.currentPage(), QStringLiteral("Softbrake.htm"));
    // A link to a page the file lacks keeps the page and says why.
    window.openLink(QUrl(QStringLiteral("Gone.htm")));
    QCOMPARE(window.currentPage(), QStringLiteral("Softbrake.htm"));
    QVERIFY(window.note().contains(QLatin1String("Gone.htm")));
}

void TestHelpWindow::neverLoadsFromOutsideTheFile()
{
    THelpWindow window;
    window.showTopic(programFile(kGerman), QStringLiteral("ABS"));
    // loadResource serves both style sheets and pictures. The test expects content for names
    // inside the archive and a null QVariant for every outside address.
    HelpBrowser *browser = window.browser();
    // The style sheet comes out of the file ...
    QVERIFY(
        browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("help.css")))
            .toString()
            .contains(QLatin1String("table.facts")));
    // ... so do the pictures of its pages ...
    window.showTopic(programFile(kGerman), QString());
    // logo.png is taken from the archive while the start page is shown, and its bytes must decode
    // to a 73 by 49 image.
    const QVariant logo =
        browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")));
    QImage picture;
    QVERIFY(picture.loadFromData(logo.toByteArray()));
    QCOMPARE(picture.size(), QSize(73, 49));
    // ... and nothing comes from anywhere else, not even from a file beside the help file.
    for (const QString &address : {QStringLiteral("http://example.com/x.png"),
                                   QStringLiteral("file://" ZQ_PROGRAM_DIR "/ZQ Tool.ini"),
                                   QStringLiteral("file:///etc/passwd")})
        QVERIFY2(browser->loadResource(QTextDocument::ImageResource, QUrl(address)).isNull(),
                 qPrintable(address));
    // An outside link leaves the start page in place, and the note names the refused address.
    window.openLink(QUrl(QStringLiteral("https://example.com/")));
    QCOMPARE(window.currentPage(), QStringLiteral("start.htm"));
    QVERIFY(window.note().contains(QLatin1String("https://example.com/")));
}

// The query has two words in mixed case. The results widget mirrors the returned list, one row per
// page found.
void TestHelpWindow::searchFindsPagesByTheirText()
{
    THelpWindow window;
    window.showTopic(programFile(kGerman), QString());
    const QStringList found = window.search(QStringLiteral("autobremse AUTOGAS"));
    QVERIFY2(found.contains(QStringLiteral("Autogas.htm")), qPrintable(found.join(u',')));
    QVERIFY(!found.contains(QStringLiteral("20_Vollgaspunkt.htm")));
    QCOMPARE(window.searchResults()->count(), found.size());

    // Activating the first result opens found.first(), so the results keep the order of the
    // returned list.
    Q_EMIT window.searchResults()->itemActivated(window.searchResults()->item(0));
    QCOMPARE(window.currentPage(), found.first());

    // A word that no page holds returns an empty list.
    QVERIFY(window.search(QStringLiteral("Xylophon")).isEmpty());
    QCOMPARE(window.searchResults()->count(), 1); // "Keine Seite gefunden."
}

// One router serves both languages with the same window. After the switch to "E", ShowHelpContents
// reuses that window and loads the English file at start.htm. No prompt appears.
void TestHelpWindow::oneWindowFollowsTheLanguage()
{
    LanguageGuard guard(QStringLiteral("D"));
    HelpRouter router(QStringLiteral(ZQ_PROGRAM_DIR));
    ScriptedPrompt prompt;
    QVERIFY(router.ShowHelpTopic(QStringLiteral("Turbo")));
    THelpWindow *window = router.window();
    QVERIFY(window);
    QCOMPARE(window->helpFile(), programFile(kGerman));
    QVERIFY(window->browser()->toPlainText().contains(QLatin1String("Auf einen Blick")));

    Language::setLetter(QStringLiteral("E"));
    QVERIFY(router.ShowHelpContents());
    QCOMPARE(router.window(), window);
    QCOMPARE(window->helpFile(), programFile(kEnglish));
    QCOMPARE(window->currentPage(), QStringLiteral("start.htm"));
    QCOMPARE(window->contentsTree()->topLevelItem(1)->text(0), QStringLiteral("Operation"));
    QCOMPARE(prompt.count(), 0);
}

// These are message templates whose %1 is the help file path the router looked for.
void TestHelpWindow::missingFileIsReported_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << "D"
                            << "Datei \"%1\" konnte nicht gefunden werden";
    QTest::newRow("English") << "E"
                             << "File \"%1\" not found!";
}

// The router points at an empty temporary folder, so the language's file is missing. Each plain
// request fails and prompts once. With MissingHelpFile::Ignore it fails quietly, and no window is
// ever made.
void TestHelpWindow::missingFileIsReported()
{
    QFETCH(QString, letter);
    QFETCH(QString, message);
    LanguageGuard guard(letter);
    const TempFolder folder;
    HelpRouter router(folder.path());
    ScriptedPrompt prompt;
    QVERIFY(!router.ShowHelpTopic(QStringLiteral("ABS")));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), message.arg(router.currentHelpFile()));
    QVERIFY(!router.ShowHelpContents());
    QCOMPARE(prompt.count(), 2);
    // The user settings dialog asks quietly.
    QVERIFY(!router.ShowHelpTopic(QStringLiteral("Optionen"), MissingHelpFile::Ignore));
    QCOMPARE(prompt.count(), 2);
    QVERIFY(!router.window());
}

// The status column holds ChmArchive::Status cast to int, and the test compares it after the same
// cast. No bytes gives Empty. A line of text gives Damaged, as do the first 2000 bytes of the real
// file and its first 96 bytes followed by 4000 bytes of 0xff.
void TestHelpWindow::unreadableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::newRow("empty") << QByteArray() << int(ChmArchive::Status::Empty);
    QTest::newRow("text") << QByteArray("not a help file\r\n") << int(ChmArchive::Status::Damaged);
    QByteArray real;
    QFile file(programFile(kEnglish));
    if (file.open(QIODevice::ReadOnly))
        real = file.readAll();
    QTest::newRow("cut short") << real.left(2000) << int(ChmArchive::Status::Damaged);
    QByteArray header = real.left(96);
    header.append(QByteArray(4000, '\xff'));
    QTest::newRow("garbage after the header") << header << int(ChmArchive::Status::Damaged);
}

// Each row's bytes are written under the English name into a temporary folder and opened directly
// by ChmArchive. The router is then asked with MissingHelpFile::Ignore and still prompts once,
// since that flag quiets only a missing file, not an empty or damaged one.
void TestHelpWindow::unreadableFileIsReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    LanguageGuard guard(QStringLiteral("E"));
    const TempFolder folder;
    folder.write(kEnglish, bytes);
    QCOMPARE(int(ChmArchive(folder.file(kEnglish)).status()), status);

    HelpRouter router(folder.path());
    ScriptedPrompt prompt;
    QVERIFY(!router.ShowHelpTopic(QStringLiteral("ABS"), MissingHelpFile::Ignore));
    QCOMPARE(prompt.count(), 1);
    QVERIFY2(prompt.lastText().contains(QLatin1String("is empty or damaged")),
             qPrintable(prompt.lastText()));
}

// With only the German file present and English chosen, the router does not fall back to German.
// Both a named topic and the empty topic fail, with the English path in the message. After the
// switch to "D", the same router succeeds with the German file.
void TestHelpWindow::englishWithOnlyTheGermanFile()
{
    const TempFolder folder;
    QVERIFY(copyInto(folder, kGerman));
    LanguageGuard guard(QStringLiteral("E"));
    HelpRouter router(folder.path());
    ScriptedPrompt prompt;
    for (const QString &topic : {QStringLiteral("StartAmp"), QString()}) {
        QVERIFY(!router.ShowHelpTopic(topic));
        QCOMPARE(prompt.lastText(), QStringLiteral("File \"") + folder.file(kEnglish) +
                                        QStringLiteral("\" not found!"));
    }
    // Back in German the same router finds its file.
    Language::setLetter(QStringLiteral("D"));
    QVERIFY(router.ShowHelpTopic(QStringLiteral("StartAmp")));
    QCOMPARE(router.window()->helpFile(), folder.file(kGerman));
}

// A file cut off after its start page still opens; pages beyond the cut say so, and nothing
// crashes on the way.
void TestHelpWindow::damagedPagesLeaveANote()
{
    // The full English file is read once. Copies cut to a quarter, a half and all but the last 100
    // bytes are then tried in turn.
    QFile file(programFile(kEnglish));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray real = file.readAll();
    for (const qsizetype size : {real.size() / 4, real.size() / 2, real.size() - 100}) {
        const TempFolder folder;
        folder.write(kEnglish, real.left(size));
        THelpWindow window;
        // A cut that already stops the file from opening is skipped, since
        // unreadableFileIsReported checks that case.
        if (window.showTopic(folder.file(kEnglish), QStringLiteral("ABS")) !=
            ChmArchive::Status::Open)
            continue;
        for (const char *topic : {"ABS", "Reserved_2", "Version", "Turbo"}) {
            window.showTopic(folder.file(kEnglish), QLatin1String(topic));
            const bool shown =
                window.currentPage() == QLatin1String(topic) + QStringLiteral(".htm");
            // Each page either shows as asked or leaves a note. Which one happens depends on where
            // the cut falls.
            QVERIFY(shown || !window.note().isEmpty());
        }
    }
}

// A help folder whose path holds '#' still serves topics and links, without any prompt.
void TestHelpWindow::hashFolder()
{
    const TempFolder folder; // its path holds a '#', a blank and an umlaut
    QVERIFY(folder.path().contains(u'#'));
    QVERIFY(copyInto(folder, kEnglish));
    LanguageGuard guard(QStringLiteral("E"));
    HelpRouter router(folder.path());
    ScriptedPrompt prompt;
    QVERIFY(router.ShowHelpTopic(QStringLiteral("Switch")));
    QCOMPARE(router.window()->currentPage(), QStringLiteral("Switch.htm"));
    router.window()->openLink(QUrl(QStringLiteral("Receive.htm")));
    QCOMPARE(router.window()->currentPage(), QStringLiteral("Receive.htm"));
    QCOMPARE(prompt.count(), 0);
}

// Each row gives the language letter, which files are missing, and whether help is expected to be
// enabled. The row with lowercase "d" expects the same result as "E": with only the English file
// missing, help is disabled.
void TestHelpWindow::helpAvailabilityAtFirstShow_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("germanMissing");
    QTest::addColumn<bool>("englishMissing");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("E, only German present") << "E" << false << true << false;
    QTest::newRow("D, only German present") << "D" << false << true << true;
    QTest::newRow("D, German missing") << "D" << true << false << false;
    QTest::newRow("lower-case d is English here") << "d" << false << true << false;
}

// Each row runs twice: once with a fixed path and once with the temporary path holding '#'. Help
// is enabled only in the row where "D" is set and the German file is not in the missing list. The
// hash warning must appear exactly then, and only for the folder that contains '#'; its text is
// compared exactly.
void TestHelpWindow::helpAvailabilityAtFirstShow()
{
    QFETCH(QString, letter);
    QFETCH(bool, germanMissing);
    QFETCH(bool, englishMissing);
    QFETCH(bool, enabled);
    const QString plain = QStringLiteral("/opt/zq/");
    const TempFolder hashed;
    for (const QString &folder : {plain, hashed.path()}) {
        QStringList missing;
        if (germanMissing)
            missing << folder + kGerman;
        if (englishMissing)
            missing << folder + kEnglish;
        ScriptedPrompt prompt;
        QCOMPARE(CheckHelpAvailability(folder, letter, missing), enabled);
        const bool warned = enabled && folder.contains(u'#');
        QCOMPARE(prompt.count(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(prompt.lastText(),
                     QStringLiteral("Das Installationverzeichnis\n") + folder +
                         QStringLiteral("\nenthält das \"#\" Zeichen! Hilfe funktioniert eventuell "
                                        "nicht."));
    }
}

// Pictures of the window for a look by eye; written only when ZQ_SCREENSHOT_DIR names a folder.
void TestHelpWindow::screenshots()
{
    // The test skips unless the environment variable is set, and the target folder is created if
    // it does not exist.
    const QString target = qEnvironmentVariable("ZQ_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("ZQ_SCREENSHOT_DIR is not set");
    QDir().mkpath(target);
    struct Shot
    {
        const char *letter;
        const char *topic;
        const char *search;
    };
    // Each shot names a language letter, a topic and an optional search term. The router and its
    // window last across all shots, while each guard restores the language at the end of its
    // iteration.
    const Shot shots[] = {{"D", "26_Unterspannungsabregelung", nullptr},
                          {"D", "SwitchRPM", nullptr},
                          {"D", "No_Such_Topic", nullptr},
                          {"D", "Receive", "Prüfsumme"},
                          {"E", "Frequency", nullptr},
                          {"E", "AmpLimit", nullptr},
                          {"E", "DatenTelemGeschw", nullptr}};
    HelpRouter router(QStringLiteral(ZQ_PROGRAM_DIR));
    ScriptedPrompt prompt;
    for (const Shot &shot : shots) {
        LanguageGuard guard(QLatin1String(shot.letter));
        // ShowHelpTopic must succeed for every shot, including the missing topic that falls back
        // to the start page with a note.
        QVERIFY(router.ShowHelpTopic(QLatin1String(shot.topic)));
        if (shot.search)
            router.window()->search(QString::fromUtf8(shot.search));
        // A 50 ms wait lets the event loop handle pending events before the window is grabbed.
        QTest::qWait(50);
        // Files are named help_<letter>_<topic>.png inside the target folder.
        const QString name = target + QStringLiteral("/help_") + QLatin1String(shot.letter) + u'_' +
                             QLatin1String(shot.topic) + QStringLiteral(".png");
        QVERIFY(router.window()->grab().save(name));
    }
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
