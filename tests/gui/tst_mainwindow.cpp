/*
 * Exercises the program's main window through its public methods, its widgets and simulated keys,
 * drops and accessibility calls. Each test works on a fresh window that init builds from a
 * settings file in a temporary folder, and cleanup destroys it. Tests that need a controller use a
 * virtual device: readThroughTheWindow fixes its port and lets the QuickLink deliver the block,
 * and sendThroughTheWindow writes it back and waits for the frame. ScriptedPrompt stands in for
 * message boxes, queuing answers and recording each question, so a dialog never blocks the run.
 * Data-driven tests pair a _data method that adds rows with a test body that fetches the columns.
 */
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/setupbackups.h"
#include "editor/windowtexts.h"
#include "gui/datalog/tform_quorixlog.h"
#include "gui/dialogs/comparewindow.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/help/helpwindow.h"
#include "gui/help/showhelp.h"
#include "gui/mainwindow/barvalueeditor.h"
#include "gui/mainwindow/filedrop.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/mnemonics.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/mainwindow/tmain.h"
#include "gui/widgets/focusring.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/windowfit.h"
#include "link/controllerblock.h"
#include "link/portreport.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "quicklink.h"
#include "sampleblock.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

// The caption as the desktop and screen readers show it, the edited mark resolved.
QString shownTitle(QWidget *window)
{
    // Asks the accessibility layer rather than windowTitle(), because only the accessible name has
    // the "[*]" placeholder replaced by "*" or removed, which is what the caption tests compare.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
    // A widget without an accessible interface yields an empty string, so a comparison with a real
    // caption then fails instead of crashing.
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Brings the page of a control to the front, both views shown.
void showPageOf(TMain &main, QWidget *control)
{
    // With both views on, every page's tab is visible, so the control's page can be made current
    // whichever view owns it.
    main.setSimpleView(true);
    main.setAdvancedView(true);
    // Each tab holds a whole page, so the tab whose widget is an ancestor of the control is the
    // one to show; if none matches, the current page stays.
    QTabWidget *tabs = main.pageControl();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control))
            tabs->setCurrentIndex(i);
    // Lets the tab switch and its layout settle before the caller reads geometry or sends keys.
    QApplication::processEvents();
}

} // namespace

// Test class run by QTEST_MAIN; each private slot is a test, and a slot ending in _data supplies
// the rows of the test with the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and every data row, so a test may replace or reconfigure the window
    // without affecting the next one.
    void init();
    // Runs after every test and data row, also after a failed one.
    void cleanup();

    void fitsTheWorkArea_data();
    void fitsTheWorkArea();
    void keepsItsPlacementBetweenStarts_data();
    void keepsItsPlacementBetweenStarts();
    void layoutByTheAvailableHeight_data();
    void layoutByTheAvailableHeight();
    void pagesFitAMaximisedLaptopScreen_data();
    void pagesFitAMaximisedLaptopScreen();
    void mnemonicsKeepTheWords_data();
    void mnemonicsKeepTheWords();
    void menusHaveMnemonicsInBothLanguages_data();
    void menusHaveMnemonicsInBothLanguages();
    void receiveAndSendKeysInTheirHints_data();
    void receiveAndSendKeysInTheirHints();
    void escapeClosesTheWindows();
    void f1TopicOfTheFocusedControl_data();
    void f1TopicOfTheFocusedControl();
    void f2OnABarTypesItsValue();
    void tabGoesInReadingOrder();
    void tabReachesABarAndAListOnEachPage_data();
    void tabReachesABarAndAListOnEachPage();
    void digitOnABarStartsTheTypedValue();
    void typedValueBeyondTheRangeSaysSo_data();
    void typedValueBeyondTheRangeSaysSo();
    void focusFrameOnEveryKindOfControl_data();
    void focusFrameOnEveryKindOfControl();
    void fileFromOutsideKeepsTheWindowState_data();
    void fileFromOutsideKeepsTheWindowState();
    void generalDataFoldsInTheSmallLayout();
    void smallLayoutSetsLinesSideBySide_data();
    void smallLayoutSetsLinesSideBySide();
    void firstStartUsesTheScreen_data();
    void firstStartUsesTheScreen();
    void oneViewStaysShown();
    void bannerOffIsLower();
    void languageLetterChecksItsEntry_data();
    void languageLetterChecksItsEntry();
    void readAndWriteThroughTheWindow();
    void dataChangingCommandsWaitForTheWrite();
    void oldFileKeepsTheWidenedRanges_data();
    void oldFileKeepsTheWidenedRanges();
    void optionBitOfAnExtendedByteIsWritten_data();
    void optionBitOfAnExtendedByteIsWritten();
    void closingEndsEveryWindow();
    void dataLogHelpWithoutItsFileIsSilent();
    void fixPortFollowsTheAccessibleToggle();
    void failedOpenReadReturnsToIdle();
    void editsAfterAReadAreAskedFor_data();
    void editsAfterAReadAreAskedFor();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
    void droppedSetupFile_data();
    void droppedSetupFile();
    void droppedFileOpensThroughTheOpenCommand();
    void fileHandedOverDuringAWriteIsRefused_data();
    void fileHandedOverDuringAWriteIsRefused();

private:
    // Reads the controller's block through the interface group, as the user does.
    void readThroughTheWindow(VirtualController &controller, ScriptedPrompt &prompt);
    // Sends the window's data and waits until the controller took the frame.
    void sendThroughTheWindow(VirtualController &controller);

    // Kept for the whole run, so files one test writes stay there for later tests; tests that
    // reuse a name remove or overwrite the file first.
    TempFolder m_folder;
    // Program settings read from the temporary folder; the window is built on this object and
    // holds it by reference, so it must outlive the window.
    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<TMain> m_main;
    // Delivers a controller's block to the window's link commands, standing in for the serial
    // exchange.
    std::unique_ptr<QuickLink> m_link;
};

void TestMainWindow::init()
{
    // The language is set both in memory and in the settings file, so texts applied before and
    // after the window reads its settings are English.
    Language::setLetter(QStringLiteral("E"));
    // The settings file starts with just a language section; tests that need placement or history
    // entries rewrite it before building or using the window.
    m_folder.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\nLanguage=E\r\n");
    // The version string passed here is what the captions in the read and write tests show,
    // trimmed to three parts.
    m_config = std::make_unique<GlobalConfig>(m_folder.path(), QStringLiteral("11.6.5.0"));
    m_main = std::make_unique<TMain>(*m_config);
    // Built on the window's link commands, so it needs the window to exist first.
    m_link = std::make_unique<QuickLink>(m_main->interfaceGroup().commands());
}

void TestMainWindow::cleanup()
{
    // Destroyed in the reverse order of init, so nothing outlives the object it was built from.
    m_link.reset();
    m_main.reset();
    m_config.reset();
}

void TestMainWindow::droppedSetupFile_data()
{
    // A row entry with a colon is taken as a full URL, so the remote row passes as given while
    // bare names become local file URLs.
    QTest::addColumn<QStringList>("urls"); // a bare name is a file in the test folder
    QTest::addColumn<QString>("file");
    QTest::newRow("settings file") << QStringList{"heat.qd2"} << "heat.qd2";
    QTest::newRow("transmitter file, upper case") << QStringList{"FX.TDA"} << "FX.TDA";
    // Only the first entry with a setup extension counts: the text file before it is skipped and
    // the later settings file ignored.
    QTest::newRow("first setup file of several")
        << QStringList{"notes.txt", "old.sct", "heat.qd2"} << "old.sct";
    QTest::newRow("other file") << QStringList{"notes.txt"} << "";
    // A folder with a setup extension is refused, since only files are accepted.
    QTest::newRow("folder named like a setup") << QStringList{"box.qda"} << "";
    // The name has a setup extension but is never written to the folder, so the file's existence
    // is checked too.
    QTest::newRow("missing file") << QStringList{"gone.qd2"} << "";
    QTest::newRow("remote file") << QStringList{"https://example.org/heat.qd2"} << "";
}

void TestMainWindow::droppedSetupFile()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, file);
    TempFolder folder;
    // Every listed file is created with the same content; only the names and extensions differ
    // between rows.
    for (const char *name : {"heat.qd2", "FX.TDA", "old.sct", "notes.txt"})
        folder.write(QString::fromLatin1(name), "[AddData]\r\n");
    QDir(folder.path()).mkdir(QStringLiteral("box.qda"));
    QList<QUrl> list;
    for (const QString &url : urls)
        list << (url.contains(u':') ? QUrl(url) : QUrl::fromLocalFile(folder.file(url)));
    QMimeData data;
    data.setUrls(list);
    // An empty expected column means no file is picked, which is compared as a null string.
    QCOMPARE(DroppedSetupFile(&data), file.isEmpty() ? QString() : folder.file(file));
}

void TestMainWindow::droppedFileOpensThroughTheOpenCommand()
{
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The first show can ask a question of its own; clearing the record leaves only the drop's
    // questions to check.
    prompt.clear();
    const QString file = m_folder.file(QStringLiteral("dropped.qd2"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2"), file));
    // Marking the data as loaded from a settings file and then changing a value makes them
    // unsaved, so opening another file has to ask first.
    m_main->setup().data().Source = SourceSettingsFile;
    m_main->setup().data().Fixed.BrakeMax = 1; // unsaved: the drop asks first

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main.get(), &enter);
    // The drag enter is accepted for a settings file, otherwise the desktop would not offer the
    // drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main.get(), &drop);
    QVERIFY(drop.isAccepted());
    // Queued after the drop returns, so the open must happen later through the event loop;
    // QTRY_COMPARE keeps processing events until it does.
    prompt.answerWith(PromptButton::No);
    QTRY_COMPARE(m_main->setup().CurrentFileName, file);
    QCOMPARE(prompt.asked().first().text, QStringLiteral("Save changes?"));
    // The question was answered No, so the edit was discarded and the fixture's value replaced it,
    // 80 rather than the 1 set above.
    QCOMPARE(m_main->setup().data().Fixed.BrakeMax, quint8(80));

    // Anything else is refused before it is dropped.
    QMimeData other;
    // The program's own settings file has no setup extension, so the window must refuse it.
    other.setUrls({QUrl::fromLocalFile(m_folder.file(QStringLiteral("ZQ Tool.ini")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // Cleared before sending, so the result shows only whether the window itself accepted the
    // drag.
    refused.ignore();
    QApplication::sendEvent(m_main.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestMainWindow::fitsTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    // The work area has room: x = (1280 - 936) / 2 = 172 and y = (1024 - 608) / 2 = 208, the
    // design size kept.
    QTest::newRow("room enough") << QRect(0, 0, 1280, 1024) << QMargins()
                                 << QRect(172, 208, 936, 608);
    // The area is only 600 high, less than 608: the height shrinks to 600 and the top goes to the
    // area's top, 30; the width is still centred.
    QTest::newRow("lower") << QRect(0, 30, 1280, 600) << QMargins() << QRect(172, 30, 936, 600);
    // The area is only 900 wide: the width shrinks to 900 at the area's left edge, 10, and the
    // height is centred as usual.
    QTest::newRow("narrower") << QRect(10, 0, 900, 1024) << QMargins() << QRect(10, 208, 900, 608);
    // The frame is inside the area too: the title bar never above the screen.
    QTest::newRow("frame, room enough")
        << QRect(0, 0, 1366, 768) << QMargins(4, 30, 4, 4) << QRect(215, 93, 936, 608);
    QTest::newRow("frame, lower") << QRect(0, 0, 1024, 600) << QMargins(4, 30, 4, 4)
                                  << QRect(44, 30, 936, 566);
    QTest::newRow("frame, narrower")
        << QRect(0, 0, 800, 1024) << QMargins(4, 30, 4, 4) << QRect(4, 221, 792, 608);
}

void TestMainWindow::fitsTheWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    // The design size and the frame are passed explicitly, so the result does not depend on the
    // screen or window manager the test runs on.
    m_main->FitToWorkArea(936, 608, area, frame);
    QCOMPARE(m_main->geometry(), expected);
    // When the area is narrower than the design size plus the frame, the minimum width also has to
    // drop to the fitted width, or the window could not keep it.
    if (area.width() < 936 + frame.left() + frame.right())
        QCOMPARE(m_main->minimumWidth(), expected.width());
    // Holds for every row: the window with its frame lies wholly inside the area.
    QVERIFY(area.contains(expected.marginsAdded(frame)));
}

void TestMainWindow::keepsItsPlacementBetweenStarts_data()
{
    QTest::addColumn<QByteArray>("kept"); // the section in the settings file
    // A null rectangle marks the rows where the window places itself by the screen rather than by
    // the kept values.
    QTest::addColumn<QRect>("keptRect");  // empty: the window takes its own place
    QTest::addColumn<bool>("maximized");
    QTest::newRow("nothing kept: by the screen") << QByteArray() << QRect() << false;
    QTest::newRow("kept place and size")
        << QByteArray("Left=10\r\nTop=20\r\nRight=830\r\nBottom=600\r\nMaximized=0\r\n")
        << QRect(10, 20, 820, 580) << false;
    QTest::newRow("kept off the screen: moved in")
        << QByteArray("Left=-300\r\nTop=-40\r\nRight=500\r\nBottom=560\r\nMaximized=0\r\n")
        << QRect(-300, -40, 800, 600) << false;
    QTest::newRow("kept maximised")
        << QByteArray("Left=0\r\nTop=0\r\nRight=800\r\nBottom=580\r\nMaximized=1\r\n")
        << QRect(0, 0, 800, 580) << true;
    QTest::newRow("a value missing: by the screen")
        << QByteArray("Left=10\r\nTop=20\r\nRight=810\r\n") << QRect() << false;
}

void TestMainWindow::keepsItsPlacementBetweenStarts()
{
    QFETCH(QByteArray, kept);
    QFETCH(QRect, keptRect);
    QFETCH(bool, maximized);
    ScriptedPrompt prompt;
    // The window reads its placement when built, so the old one goes before the settings file is
    // rewritten.
    m_main.reset();
    m_folder.write(QStringLiteral("ZQ Tool.ini"),
                   "[Language]\r\nLanguage=E\r\n" +
                       (kept.isEmpty() ? QByteArray() : "[Form_Main]\r\n" + kept));
    m_main = std::make_unique<TMain>(*m_config);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    const QRect area = m_main->screen()->availableGeometry();
    const QMargins frame = m_main->windowHandle()->frameMargins();
    // Nothing kept: a screen no larger than a laptop's is filled, a larger one has the window
    // in its middle, at least at the design size.
    const bool filled = keptRect.isNull() && TMain::maximisedAtFirstStart(area.size());
    const QRect placed =
        keptRect.isNull()
            ? CentredInWorkArea(m_main->size().expandedTo(QSize(936, 608)), frame, area)
            : KeptInWorkArea(keptRect, frame, area);
    QCOMPARE(m_main->isMaximized(), maximized || filled);
    if (!filled)
        QCOMPARE(maximized ? m_main->normalGeometry() : m_main->geometry(), placed);
    QVERIFY(area.contains(m_main->frameGeometry()));

    // Closing keeps what the window is now for the next start.
    const QRect now = m_main->isMaximized() ? m_main->normalGeometry() : m_main->geometry();
    // Answers any save question at closing, so the close is not held up and the placement is
    // written.
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(m_main->close());
    QFile file(m_folder.file(QStringLiteral("ZQ Tool.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ini = QString::fromLatin1(file.readAll());
    // Written back exclusive again: Right and Bottom are right() + 1 and bottom() + 1, since
    // QRect's right() and bottom() are inclusive.
    const QString expected = QStringLiteral("[Form_Main]\r\nLeft=%1\r\nTop=%2\r\nRight=%3\r\n"
                                            "Bottom=%4\r\nMaximized=%5")
                                 .arg(now.left())
                                 .arg(now.top())
                                 .arg(now.right() + 1)
                                 .arg(now.bottom() + 1)
                                 .arg(maximized || filled ? 1 : 0);
    // A substring check, so other sections and their order in the file do not matter; the whole
    // file is printed on failure.
    QVERIFY2(ini.contains(expected), qPrintable(ini));
}

void TestMainWindow::layoutByTheAvailableHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("small");
    QTest::newRow("1024 x 600") << 600 << true;
    // The boundary is inclusive: 650 still gets the small layout, 651 does not.
    QTest::newRow("exactly 650") << 650 << true;
    QTest::newRow("651") << 651 << false;
    // 768 less a panel leaves 740, above the boundary, so a laptop screen keeps the large layout.
    QTest::newRow("1366 x 768 with a panel") << 740 << false;
    QTest::newRow("1920 x 1080") << 1050 << false;
}

void TestMainWindow::layoutByTheAvailableHeight()
{
    QFETCH(int, height);
    QFETCH(bool, small);
    QCOMPARE(m_main->smallLayoutFor(height), small);
}

void TestMainWindow::pagesFitAMaximisedLaptopScreen_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QSize>("inside"); // the window maximised, without its title bar
    // 24 is taken off the screen height for the title bar the maximised window keeps.
    QTest::newRow("English, 1366 x 768") << "E" << QSize(1366, 768 - 24);
    QTest::newRow("German, 1366 x 768") << "D" << QSize(1366, 768 - 24);
    QTest::newRow("German, 1920 x 1080") << "D" << QSize(1920, 1080 - 24);
    // A netbook's screen with a panel: the small layout, its general data folded away.
    QTest::newRow("English, 1024 x 600") << "E" << QSize(1024, 600 - 48);
    QTest::newRow("German, 1024 x 600") << "D" << QSize(1024, 600 - 48);
}

void TestMainWindow::pagesFitAMaximisedLaptopScreen()
{
    QFETCH(QString, letter);
    QFETCH(QSize, inside);
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // After the first show, which takes the language of the program settings.
    m_main->switchLanguage(letter);
    m_main->ShowAllData(); // with the texts derived from the data
    // The test screen is lower than these: the layout those screens take.
    m_main->setSmallLayout(m_main->smallLayoutFor(inside.height()));
    m_main->setSimpleView(true);
    m_main->setAdvancedView(true);
    // As the window is placed on such a screen: no larger than its work area.
    m_main->setMinimumHeight(qMin(m_main->minimumHeight(), inside.height()));
    m_main->resize(inside);
    QTabWidget *tabs = m_main->pageControl();
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden tabs belong to a view that is off and are not laid out, so they are skipped.
        if (!tabs->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        // Each page is expected to sit in a scroll area; a page without one fails here instead of
        // crashing below.
        auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
        QVERIFY(scroll);
        QApplication::processEvents();
        // What the page's groups need, not what the squeezed page shows: the scroll area
        // gives a page no more than its view. Measured at the width left beside a vertical
        // scroll bar, as a bar once shown stays while the page needs more at that width.
        const int width = scroll->width() - scroll->verticalScrollBar()->sizeHint().width();
        // totalHeightForWidth asks the layout for the height it needs at that width, including its
        // margins, independent of the page's current size.
        const int needed = scroll->widget()->layout()->totalHeightForWidth(width);
        const int height = scroll->viewport()->height();
        QVERIFY2(
            needed <= height,
            qPrintable(
                QStringLiteral("%1 needs %2 of %3").arg(tabs->tabText(i)).arg(needed).arg(height)));
        // Both scroll bars must stay hidden as well, which checks the real layout and not only the
        // computed height.
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(tabs->tabText(i)));
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(i)));
    }
}

void TestMainWindow::mnemonicsKeepTheWords_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters") << QStringList{"Neu", "Öffnen", "Speichern"}
                                   << QStringList{"&Neu", "&Öffnen", "&Speichern"};
    QTest::newRow("a later word, then any letter")
        << QStringList{"Speichern", "Speichern unter...", "Senderdaten speichern", "Sp"}
        << QStringList{"&Speichern", "Speichern &unter...", "S&enderdaten speichern", "S&p"};
    QTest::newRow("case does not matter")
        << QStringList{"Save", "save as"} << QStringList{"&Save", "save &as"};
    QTest::newRow("a mark of its own is kept")
        << QStringList{"Open", "&Options"} << QStringList{"O&pen", "&Options"};
    QTest::newRow("no letter, none free")
        << QStringList{"?", "A", "a"} << QStringList{"?", "&A", "a"};
    // An existing ampersand is doubled so it shows as a literal, and the first letter still gets
    // the mark.
    QTest::newRow("a literal ampersand") << QStringList{"R & D"} << QStringList{"&R && D"};
}

void TestMainWindow::mnemonicsKeepTheWords()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    const QStringList result = WithMnemonics(captions);
    QCOMPARE(result, marked);
    // Marking must never change the visible text: with the marks removed, each result equals its
    // caption with the marks removed.
    for (int i = 0; i < result.size(); ++i)
        QCOMPARE(WithoutMnemonic(result[i]), WithoutMnemonic(captions[i]));
}

void TestMainWindow::menusHaveMnemonicsInBothLanguages_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("English") << "E";
    QTest::newRow("German") << "D";
}

void TestMainWindow::menusHaveMnemonicsInBothLanguages()
{
    QFETCH(QString, letter);
    Language::setLetter(letter);
    m_main->ApplyTexts();
    MainMenus &menus = m_main->menus();
    // Checks that the language switch reached the menu texts before the marks are checked.
    QCOMPARE(WithoutMnemonic(menus.saveAs->text()), letter == QLatin1String("D")
                                                        ? QStringLiteral("Speichern unter...")
                                                        : QStringLiteral("Save as..."));
    // The tool button's hint is the menu entry's text without its mark.
    QCOMPARE(menus.toolSaveAs->toolTip(), WithoutMnemonic(menus.saveAs->text()));
    QStringList faults;
    // A std::function rather than a plain lambda, because the check calls itself for each submenu.
    const std::function<void(const QString &, const QList<QAction *> &)> check =
        [&](const QString &where, const QList<QAction *> &actions) {
            // One set for each menu level: the same letter may be used again in another menu, but
            // not twice among siblings.
            QSet<QChar> used;
            for (QAction *a : actions) {
                // Entries from the recent-files separator on are file names, not commands, and are
                // left unchecked.
                if (a == menus.recentSeparator)
                    break;
                // Separators and the "?" entry carry no letter to mark.
                if (a->isSeparator() || a->text() == QLatin1String("?"))
                    continue;
                // The first ampersand is taken as the mark; one at the very end marks nothing and
                // counts as missing.
                const int mark = a->text().indexOf(QLatin1Char('&'));
                if (mark < 0 || mark + 1 >= a->text().size())
                    faults.append(where + a->text() + QStringLiteral(": none"));
                else if (used.contains(a->text()[mark + 1].toLower()))
                    faults.append(where + a->text() + QStringLiteral(": twice"));
                else
                    used.insert(a->text()[mark + 1].toLower());
                // Submenus are checked with a path prefix, so a failure names where the entry is.
                if (a->menu())
                    check(where + WithoutMnemonic(a->text()) + QLatin1Char('/'),
                          a->menu()->actions());
            }
        };
    check(QString(), m_main->menuBar()->actions());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    // Applying the texts again gives the same marks.
    const QString before = menus.restoreBackup->text();
    m_main->ApplyTexts();
    QCOMPARE(menus.restoreBackup->text(), before);
}

void TestMainWindow::receiveAndSendKeysInTheirHints_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("receiveKeys");
    QTest::addColumn<QString>("sendKeys");
    // The hints end with the key in the language's own name for the Control key.
    QTest::newRow("English") << "E"
                             << "(Ctrl+R)"
                             << "(Ctrl+T)";
    QTest::newRow("German") << "D"
                            << "(Strg+R)"
                            << "(Strg+T)";
}

void TestMainWindow::receiveAndSendKeysInTheirHints()
{
    QFETCH(QString, letter);
    QFETCH(QString, receiveKeys);
    QFETCH(QString, sendKeys);
    Language::setLetter(letter);
    m_main->ApplyTexts();
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    QVERIFY2(receive->toolTip().endsWith(receiveKeys), qPrintable(receive->toolTip()));
    QVERIFY2(send->toolTip().endsWith(sendKeys), qPrintable(send->toolTip()));
    auto *receiveKey = m_main->findChild<QShortcut *>(QStringLiteral("BitBtn_Receive_Key"));
    auto *sendKey = m_main->findChild<QShortcut *>(QStringLiteral("BitBtn_Send_Key"));
    // The shortcuts themselves are the same in both languages; only the hint text differs.
    QCOMPARE(receiveKey->key(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(sendKey->key(), QKeySequence(QStringLiteral("Ctrl+T")));

    // The keys press their buttons, and only while the buttons may be pressed.
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QSignalSpy receiveClicked(receive, &QPushButton::clicked);
    QSignalSpy sendClicked(send, &QPushButton::clicked);
    // Before a port is fixed both buttons are disabled, and the keys must not click disabled
    // buttons.
    QVERIFY(!receive->isEnabled() && !send->isEnabled());
    QTest::keyClick(m_main.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(receiveClicked.count() + sendClicked.count(), 0);
    // Created here so the refusal message of a send without a read is answered and recorded rather
    // than shown.
    ScriptedPrompt prompt; // a send without a read is refused with a message
    // Enabled by hand, without a read, just to show that the key clicks the button once it is
    // enabled.
    send->setEnabled(true);
    QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(sendClicked.count(), 1);
}

void TestMainWindow::escapeClosesTheWindows()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The data log window and its settings are found by object name, as they have no accessor.
    QList<QWidget *> windows = {
        &m_main->logWindow(), &m_main->compareWindow(),
        m_main->findChild<QWidget *>(QStringLiteral("Form_QuorixLog")),
        m_main->findChild<QWidget *>(QStringLiteral("Form_Quorix_LogSettings"))};
    for (QWidget *window : windows) {
        QVERIFY(window);
        window->show();
        window->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
        // The key goes to the widget holding the focus, as it would from the keyboard; a window
        // with no focus widget gets it directly.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

void TestMainWindow::f1TopicOfTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("topic"); // "-": none, the help opens at its start
    // The first column names a control by its object name; the second is the help topic expected
    // for it.
    QTest::newRow("bar") << "AdvTrackBar_StartAmp"
                         << "StartAmp";
    QTest::newRow("list") << "NKR_ComboB_Frequency"
                          << "Frequency";
    // The twin of a bar on the Basic Settings page, ending in "_SM", leads to the same topic as
    // the bar.
    QTest::newRow("Basic Settings twin") << "AdvTrackBar_StartAmp_SM"
                                         << "StartAmp";
    QTest::newRow("receive") << "BitBtn_Receive"
                             << "Receive";
    QTest::newRow("send") << "BitBtn_Send"
                          << "Send";
    QTest::newRow("help with its own topic") << "AdvTrackBar_VoltCutOff"
                                             << "26_Unterspannungsabregelung";
    // A "-" row expects no topic at all, so F1 opens the help at its start.
    QTest::newRow("no help button") << "AdvTrackBar_TelemInternalGear"
                                    << "-";
    QTest::newRow("general data") << "Edit_Ort"
                                  << "-";
}

void TestMainWindow::f1TopicOfTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(QString, topic);
    QWidget *widget = m_main->findChild<QWidget *>(control);
    QVERIFY(widget);
    // An empty optional is turned into "-", so the rows can give that case as a string.
    QCOMPARE(m_main->helpTopicOf(widget).value_or(QStringLiteral("-")), topic);
}

// F2 is the options' key, but on a focused bar it types the bar's value.
void TestMainWindow::f2OnABarTypesItsValue()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The spy proves that F2 on a bar does not also trigger the options action.
    QSignalSpy options(m_main->menus().options, &QAction::triggered);
    auto *bar = m_main->findChild<TAdvTrackBar *>(QStringLiteral("AdvTrackBar_StartAmp"));
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_F2);
    QCOMPARE(options.count(), 0);
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    // The value box takes the focus, so further keys go into it.
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    // Escape closes the box without a change and gives the focus back to the bar.
    QCOMPARE(QApplication::focusWidget(), bar);
}

void TestMainWindow::tabGoesInReadingOrder()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The walk starts at the first field of the general data, the first Tab stop of the window.
    m_main->findChild<QWidget *>(QStringLiteral("Edit_Ort"))->setFocus();
    QStringList visited;
    QList<QWidget *> widgets;
    // 14 stops are enough to pass the interface group and the tab bar and reach the first control
    // on the page.
    for (int i = 0; i < 14; ++i) {
        widgets.append(QApplication::focusWidget());
        visited.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The general data, the interface group left to right (the help buttons are F1's), then
    // the page control and the first page's controls from the top.
    const QStringList expected = {"Edit_Ort",        "Edit_Fahrzeug",       "Edit_Motor",
                                  "Edit_Comment",    "HTMLB_DeviceManager", "NKR_ComboBox_COM",
                                  "CheckB_EnableCOM"};
    // Only the leading stops are fixed by name; the rest depends on the page's layout.
    QCOMPARE(visited.mid(0, expected.size()), expected);
    const int tabs = visited.indexOf(QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY2(tabs > 0, qPrintable(visited.join(QLatin1Char(' '))));
    // The stop right after the tab bar must be inside the current page, so Tab goes from the tab
    // bar into the page and not elsewhere.
    QVERIFY2(m_main->pageControl()->currentWidget()->isAncestorOf(widgets.value(tabs + 1)),
             qPrintable(visited.join(QLatin1Char(' '))));
    // Help buttons are opened by F1 and must never be Tab stops.
    QVERIFY2(!visited.join(QLatin1Char(' ')).contains(QStringLiteral("_Help")),
             qPrintable(visited.join(QLatin1Char(' '))));
}

void TestMainWindow::tabReachesABarAndAListOnEachPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("hasList"); // an enabled list at the start
    QTest::addColumn<QSize>("window"); // empty: the design size
    // Window sizes as in the laptop test: 24 off for the title bar, 48 off for the title bar and a
    // panel.
    const QSize laptop(1366, 768 - 24);
    const QSize wide(1920, 1080 - 24);
    const QSize netbook(1024, 600 - 48); // the small layout
    // Four sizes by six pages gives 24 rows; an empty size keeps the design size.
    for (const QSize &size : {QSize(), laptop, wide, netbook}) {
        const QByteArray in = size.isEmpty() ? QByteArray(", design size")
                                             : ", " + QByteArray::number(size.width()) + " wide";
        QTest::newRow(QByteArray("Acceleration" + in).constData())
            << "ATS_Acceleration" << true << size;
        // The Brake and Telemetry pages have no enabled list at their start, so those rows expect
        // no list.
        QTest::newRow(QByteArray("Brake" + in).constData()) << "ATS_Brake" << false << size;
        QTest::newRow(QByteArray("Protection" + in).constData())
            << "ATS_Protection" << true << size;
        QTest::newRow(QByteArray("Transmitter" + in).constData())
            << "ATS_Transmitter" << true << size;
        QTest::newRow(QByteArray("Telemetry" + in).constData())
            << "ATS_Telemetrie" << false << size;
        QTest::newRow(QByteArray("Basic Settings" + in).constData()) << "ATS_Light" << true << size;
    }
}

// From the first field of the window, Tab reaches every bar, list and bit box that can be
// used on the page shown, in the columns the page takes at that size; Shift+Tab goes back.
void TestMainWindow::tabReachesABarAndAListOnEachPage()
{
    QFETCH(QString, page);
    QFETCH(bool, hasList);
    QFETCH(QSize, window);
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_main->setSimpleView(true);
    m_main->setAdvancedView(true);
    // A controller of the newest firmware: every control of the pages can be used.
    m_config->quorix().FirmwareX10 = 100;
    // The firmware is changed in the settings, so the availability has to be applied again before
    // the enabled state is checked.
    m_main->binder().ApplyFirmwareAvailability();
    if (!window.isEmpty()) {
        m_main->setSmallLayout(m_main->smallLayoutFor(window.height()));
        m_main->setMinimumHeight(qMin(m_main->minimumHeight(), window.height()));
        // Resized only for the sizes the row gives; the minimum height is lowered first so the
        // resize can take effect.
        m_main->resize(window);
    }
    QTabWidget *tabs = m_main->pageControl();
    QWidget *shown = tabs->findChild<QWidget *>(page);
    tabs->setCurrentWidget(shown);
    QApplication::processEvents(); // the columns settle and the Tab order follows them
    // Tab order is walked from the first field of the window, as a keyboard user would.
    m_main->findChild<QWidget *>(QStringLiteral("Edit_Ort"))->setFocus();
    // A bit box takes the focus in its check box: the box stands for it.
    const auto controlOf = [](QWidget *w) {
        // Climbs from the check box to its bit box, the parent whose focus proxy it is, so names
        // show the control, not its inner box.
        while (w && w->parentWidget() && w->parentWidget()->focusProxy() == w)
            w = w->parentWidget();
        return w;
    };
    QList<QWidget *> visited;
    QStringList names;
    // Stops at the first widget reached a second time, when Tab has gone round the whole window;
    // 400 caps the walk should the focus never return to a visited widget.
    for (int i = 0; i < 400 && !visited.contains(QApplication::focusWidget()); ++i) {
        visited.append(QApplication::focusWidget());
        names.append(controlOf(QApplication::focusWidget())->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QString path = names.join(QLatin1Char(' '));
    QList<QWidget *> usable;
    int bars = 0;
    int lists = 0;
    // Every bar, list and bit box in the shown page counts; TAdvTrackBar, TNKR_ComboBox and
    // TQuorixCheckBox are the classes the test treats as the page's controls.
    for (QWidget *w : shown->findChildren<QWidget *>()) {
        const bool bar = qobject_cast<TAdvTrackBar *>(w);
        const bool list = qobject_cast<TNKR_ComboBox *>(w);
        if (!bar && !list && !qobject_cast<TQuorixCheckBox *>(w))
            continue;
        // Hidden or disabled controls, and those whose focus proxy is disabled, cannot be Tab
        // stops and are left out.
        if (!w->isVisible() || !w->isEnabled() ||
            !(w->focusProxy() ? w->focusProxy() : w)->isEnabled())
            continue;
        // A control with a focus proxy is reached through the proxy, so that is the stop looked
        // for in the walk.
        QWidget *stop = w->focusProxy() ? w->focusProxy() : w;
        QVERIFY2(visited.contains(stop), qPrintable(w->objectName() + QStringLiteral(": ") + path));
        bars += bar ? 1 : 0;
        lists += list ? 1 : 0;
        usable.append(stop);
    }
    QVERIFY2(bars > 0, qPrintable(path));
    // Compared as booleans: the row says only whether the page has an enabled list, not how many.
    QCOMPARE(lists > 0, hasList);
    // In reading order: the page's stops after the tab bar, none before it.
    const int tabBar = int(visited.indexOf(tabs->tabBar()));
    // The tab bar must come after the first field, since Tab starts at the general data.
    QVERIFY(tabBar > 0);
    for (QWidget *stop : std::as_const(usable))
        QVERIFY2(visited.indexOf(stop) > tabBar, qPrintable(path));
    // Shift+Tab walks the same way back.
    QWidget *last = usable.last();
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), visited.value(visited.indexOf(last) - 1));
}

// A digit on a focused bar opens its value box with that digit; the value box says it can be
// typed into and shows a text cursor.
void TestMainWindow::digitOnABarStartsTheTypedValue()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    auto *bar = m_main->findChild<TAdvTrackBar *>(QStringLiteral("AdvTrackBar_AmpLimit"));
    auto *valueBox = m_main->findChild<QLabel *>(QStringLiteral("Lab_AmpLimit_Val"));
    showPageOf(*m_main, bar);
    // The text cursor over the value label tells the user the value can be typed.
    QCOMPARE(valueBox->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(valueBox->toolTip(), typedValueHint().english);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_1);
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    // The digit that opened the box is its first character, so no keystroke is lost.
    QCOMPARE(box->text(), QStringLiteral("1"));
    QTest::keyClicks(box, QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Return);
    // Typing "1", then "25" gives 125, taken on Return since it lies within the bar's range.
    QCOMPARE(bar->value(), 125);
    QCOMPARE(QApplication::focusWidget(), bar);
    // The keys that move a bar still move it.
    QTest::keyClick(bar, Qt::Key_Right);
    // The box is closed, so the right arrow goes to the bar again and moves it by one step, from
    // 125 to 126.
    QCOMPARE(bar->value(), 126);
    QVERIFY(!m_main->valueEditor().box());
}

void TestMainWindow::typedValueBeyondTheRangeSaysSo_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("limit");
    QTest::newRow("above, English") << "E"
                                    << "AdvTrackBar_AmpLimit"
                                    << "300"
                                    << "250 is the most for AMP Limit" << 250;
    QTest::newRow("above, German") << "D"
                                   << "AdvTrackBar_AmpLimit"
                                   << "300"
                                   << "250 ist das Höchste für Strombegr. (Amp Limit)" << 250;
    QTest::newRow("below, English") << "E"
                                    << "AdvTrackBar_VoltCutOff"
                                    << "5"
                                    << "30 is the least for Voltage Cut off" << 30;
    QTest::newRow("below, German") << "D"
                                   << "AdvTrackBar_VoltCutOff"
                                   << "5"
                                   << "30 ist das Mindeste für Unterspannungsabregelung." << 30;
}

// A number beyond the range is not taken silently: the box offers the limit and says why;
// a second Enter takes it.
void TestMainWindow::typedValueBeyondTheRangeSaysSo()
{
    QFETCH(QString, letter);
    QFETCH(QString, bar);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, limit);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // Switched after the show, so the message comes in the row's language.
    m_main->switchLanguage(letter);
    auto *slider = m_main->findChild<TAdvTrackBar *>(bar);
    showPageOf(*m_main, slider);
    // A start inside the range, so neither limit is the value before the typing.
    slider->setValue(100);
    const int before = slider->value();
    slider->setFocus();
    // The first digit opens the box, which has the focus for the rest.
    QTest::keyClicks(slider, typed.left(1));
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, typed.mid(1));
    QCOMPARE(box->text(), typed);
    QTest::keyClick(box, Qt::Key_Return);
    // The first Return keeps the same box open rather than closing it or opening another.
    QCOMPARE(m_main->valueEditor().box(), box);
    QVERIFY(m_main->valueEditor().message());
    QVERIFY(m_main->valueEditor().message()->isVisible());
    QCOMPARE(m_main->valueEditor().message()->text(), message);
    // The box now offers the limit; the bar still has its old value until the second Return.
    QCOMPARE(box->text(), QString::number(limit));
    QCOMPARE(slider->value(), before);
    QTest::keyClick(box, Qt::Key_Return);
    // The second Return takes the offered limit and closes the box.
    QVERIFY(!m_main->valueEditor().box());
    QCOMPARE(slider->value(), limit);
}

void TestMainWindow::focusFrameOnEveryKindOfControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("bar") << "AdvTrackBar_StartAmp";
    // The bit box row uses a check box wrapper; the tab bar row uses the name Qt gives a tab
    // widget's tab bar.
    QTest::newRow("bit box") << "QuorixCheckBox_Res4_0";
    QTest::newRow("list") << "NKR_ComboB_Frequency";
    QTest::newRow("button") << "HTMLB_DeviceManager";
    QTest::newRow("text field") << "Edit_Ort";
    QTest::newRow("tab bar") << "qt_tabwidget_tabbar";
}

// The focused control has a frame around it, drawn outside it, whatever its state colour.
void TestMainWindow::focusFrameOnEveryKindOfControl()
{
    QFETCH(QString, control);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    auto *widget = m_main->findChild<QWidget *>(control);
    QVERIFY(widget);
    auto *ring = m_main->findChild<FocusRing *>();
    QVERIFY(ring);
    showPageOf(*m_main, widget);
    // Checked twice: once as the control stands, once after its value has been changed from its
    // reference.
    for (const bool changed : {false, true}) {
        if (changed) {
            // The other colour state: the value differs from its reference.
            if (auto *bar = qobject_cast<QSlider *>(widget))
                bar->setValue(bar->value() == bar->maximum() ? bar->minimum() : bar->maximum());
            else if (auto *bits = qobject_cast<TQuorixCheckBox *>(widget))
                bits->setChecked(!bits->Checked());
            else if (auto *list = qobject_cast<QComboBox *>(widget))
                list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        }
        // A Tab focus reason, as the ring is for the keyboard focus.
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(ring->target(), widget);
        QVERIFY(ring->isVisible());
        // The ring is a sibling of the control, so it can be drawn around it in the same parent.
        QCOMPARE(ring->parentWidget(), widget->parentWidget());
        // The ring is the control's rectangle grown by FocusRing::Width on every side, so it lies
        // outside the control.
        QCOMPARE(ring->geometry(), widget->geometry().adjusted(-FocusRing::Width, -FocusRing::Width,
                                                               FocusRing::Width, FocusRing::Width));
        const QImage drawn = ring->parentWidget()->grab(ring->geometry()).toImage();
        // The grab covers the ring's rectangle: the outermost column is the frame colour, the
        // innermost column of the frame white, halfway down.
        QCOMPARE(drawn.pixelColor(0, drawn.height() / 2), QColor(0, 70, 190));
        QCOMPARE(drawn.pixelColor(FocusRing::Width - 1, drawn.height() / 2), QColor(Qt::white));
    }
}

void TestMainWindow::fileFromOutsideKeepsTheWindowState_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("minimised");
    // "Minimised while maximised" must come back maximised, not in its normal state.
    QTest::newRow("normal") << false << false;
    QTest::newRow("maximised") << true << false;
    QTest::newRow("minimised while maximised") << true << true;
}

// A file handed over by a second start or a drop opens in the window as it stands: raised
// and active, neither resized nor taken out of its maximised state.
void TestMainWindow::fileFromOutsideKeepsTheWindowState()
{
    QFETCH(bool, maximised);
    QFETCH(bool, minimised);
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    if (maximised)
        m_main->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    // The size is taken before minimising, so the comparison below is with the window as the user
    // left it.
    const QSize size = m_main->size();
    if (minimised)
        m_main->setWindowState(m_main->windowState() | Qt::WindowMinimized);
    // The data tag names the file, so each row has its own; an older copy is removed first, since
    // QFile::copy does not overwrite.
    const QString file = m_folder.file(QString::fromLatin1(QTest::currentDataTag()) + ".qd2");
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2"), file));
    // The file is opened at once, before any event is processed.
    m_main->openGivenFile(file);
    QCOMPARE(m_main->setup().CurrentFileName, file);
    QApplication::processEvents();
    // Opening restores a minimised window; processing events lets the state change take effect
    // first.
    QVERIFY(!m_main->isMinimized());
    QCOMPARE(m_main->isMaximized(), maximised);
    // The window is neither resized nor restored out of maximised.
    QCOMPARE(m_main->size(), size);
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

// The small layout folds the general data behind a button on the interface line; the button
// unfolds them, and the large layout shows them as always.
void TestMainWindow::generalDataFoldsInTheSmallLayout()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    auto *general = m_main->findChild<QWidget *>(QStringLiteral("GroupB_General"));
    auto *toggle = m_main->findChild<QToolButton *>(QStringLiteral("ToolButton_GeneralData"));
    QVERIFY(general && toggle);
    // In the small layout the general data are hidden and the toggle button takes their place; the
    // interface group loses its title too.
    m_main->setSmallLayout(true);
    QVERIFY(!general->isVisible());
    QVERIFY(toggle->isVisible());
    QVERIFY(m_main->interfaceGroup().title().isEmpty());
    toggle->click();
    QVERIFY(general->isVisible());
    // By keyboard too: the button is a Tab stop before the port controls.
    toggle->setFocus();
    // Space on the focused button toggles as a click does, folding the data again.
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(!general->isVisible());
    // The large layout shows the general data whatever the toggle's state, hides the button and
    // gives the group its title back.
    m_main->setSmallLayout(false);
    QVERIFY(general->isVisible());
    QVERIFY(!toggle->isVisible());
    QCOMPARE(m_main->interfaceGroup().title(), QStringLiteral("Interface"));
}

void TestMainWindow::smallLayoutSetsLinesSideBySide_data()
{
    // Each row lists layouts applied one after the other; the last one decides what the test
    // expects.
    QTest::addColumn<QList<bool>>("layouts"); // small or not, one after the other
    QTest::newRow("large") << QList<bool>{false};
    QTest::newRow("small") << QList<bool>{true};
    QTest::newRow("small, then large again") << QList<bool>{true, false};
    // Setting the small layout twice must not arrange the lines a second time.
    QTest::newRow("small twice") << QList<bool>{true, true};
}

// The small layout sets the transmitter values in two columns with their buttons beside them,
// the two drive data lines side by side and the tools beside the menus; every text stays on
// the line of its caption and nothing covers another. The large layout has them as built.
void TestMainWindow::smallLayoutSetsLinesSideBySide()
{
    QFETCH(QList<bool>, layouts);
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The netbook size, 1024 by 600 less 48 for the title bar and a panel.
    m_main->resize(1024, 552);
    for (bool small : std::as_const(layouts))
        m_main->setSmallLayout(small);
    const bool small = layouts.last();
    // The values are shown so the value labels have their texts and sizes.
    m_main->ShowAllData();
    QWidget *page = m_main->findChild<QWidget *>(QStringLiteral("ATS_Light"));
    m_main->pageControl()->setCurrentWidget(page);
    QApplication::processEvents();
    const auto widget = [this](const QString &name) { return m_main->findChild<QWidget *>(name); };

    QList<QWidget *> lines;
    QList<int> lineTops;
    for (const char *name :
         {"Lab_FullThrot", "Lab_NeutrPoint", "Lab_FullBrakeP", "Lab_SensorMode"}) {
        QWidget *caption = widget(QLatin1String(name) + QStringLiteral("_SM"));
        QWidget *value = widget(QLatin1String(name) + QStringLiteral("_Val_SM"));
        QVERIFY(caption->isVisible() && value->isVisible());
        // Each value stays on the line of its caption, with the same vertical centre, and to the
        // right of it.
        QCOMPARE(value->geometry().center().y(), caption->geometry().center().y());
        QVERIFY2(value->x() > caption->geometry().right(), name);
        lines << caption << value;
        // Counts distinct line tops: two columns of two lines give 2 tops, four lines one below
        // the other give 4.
        if (!lineTops.contains(caption->y()))
            lineTops.append(caption->y());
    }
    QCOMPARE(lineTops.size(), small ? 2 : 4);
    QWidget *load = widget(QStringLiteral("HTMLButton_Senderdatenload_SM"));
    QWidget *save = widget(QStringLiteral("HTMLButton_Senderdatensave_SM"));
    QVERIFY(load->isVisible() && save->isVisible());
    if (small) {
        // Small: the buttons stand one below the other, to the right of every line.
        QVERIFY(save->y() > load->geometry().bottom());
        for (QWidget *line : std::as_const(lines))
            QVERIFY2(load->x() > line->geometry().right(), qPrintable(line->objectName()));
    } else {
        // Large: the buttons stand side by side, below the last line.
        QCOMPARE(save->y(), load->y());
        QVERIFY(load->y() > lines.last()->geometry().bottom());
    }
    const QList<QWidget *> parts = lines + QList<QWidget *>{load, save};
    // Every pair of lines and buttons is checked, so nothing covers another.
    for (QWidget *a : parts)
        for (QWidget *b : parts)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QLatin1Char(' ') + b->objectName()));

    QWidget *speed = widget(QStringLiteral("L_MaxRPMTelem_SM"));
    QWidget *current = widget(QStringLiteral("L_MaxCurrent_SM"));
    QVERIFY(speed->isVisible() && current->isVisible());
    // The two drive data lines share a top only in the small layout.
    QCOMPARE(current->y() == speed->y(), small);
    QVERIFY(!speed->geometry().intersects(current->geometry()));

    QToolBar *tools = m_main->menus().toolBar;
    QVERIFY(tools->isVisible());
    // The small layout moves the tool bar into the menu bar's corner; the large one keeps it in
    // the top tool bar area.
    QCOMPARE(m_main->menuBar()->cornerWidget(Qt::TopRightCorner) == tools, small);
    QCOMPARE(m_main->toolBarArea(tools) == Qt::TopToolBarArea, !small);
}

void TestMainWindow::firstStartUsesTheScreen_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("maximised");
    // Areas with 24 off for the title bar; the two laptop-sized screens are maximised at a first
    // start.
    QTest::newRow("1024 x 600") << QSize(1024, 600 - 24) << true;
    QTest::newRow("1366 x 768") << QSize(1366, 768 - 24) << true;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080 - 24) << false;
    QTest::newRow("2560 x 1440") << QSize(2560, 1440 - 24) << false;
}

// A first start fills a laptop's screen; on a larger one the window is centred at a size that
// shows every page without a scroll bar.
void TestMainWindow::firstStartUsesTheScreen()
{
    QFETCH(QSize, area);
    QFETCH(bool, maximised);
    QCOMPARE(TMain::maximisedAtFirstStart(area), maximised);
    // A maximised window takes the whole screen, so only the larger screens check the centred
    // size.
    if (maximised)
        return;
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->setSimpleView(true);
    m_main->setAdvancedView(true);
    // 30 more is taken off the top, leaving room for the frame's title bar.
    const QSize room = area.shrunkBy(QMargins(0, 30, 0, 0));
    const QSize roomy = m_main->roomySize(room);
    // The roomy size is at least the design size and at most the room on the screen.
    QVERIFY(roomy.width() >= 936 && roomy.height() >= 608);
    QVERIFY(roomy.width() <= room.width() && roomy.height() <= room.height());
    m_main->resize(roomy);
    QTabWidget *tabs = m_main->pageControl();
    for (int i = 0; i < tabs->count(); ++i) {
        // Every page, hidden tabs included, is checked for scroll bars at the roomy size.
        tabs->setCurrentIndex(i);
        auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
        QApplication::processEvents();
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(tabs->tabText(i)));
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(i)));
    }
}

void TestMainWindow::oneViewStaysShown()
{
    QTabWidget *tabs = m_main->pageControl();
    // Both views are turned off; the window keeps the simple one, so one view is always shown.
    m_main->setSimpleView(false);
    m_main->setAdvancedView(false);
    QVERIFY(m_main->menus().simpleView->isChecked());
    QVERIFY(!m_main->menus().advancedView->isChecked());
    QVERIFY(
        tabs->isTabVisible(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("ATS_Light")))));
    QVERIFY(!tabs->isTabVisible(
        tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("ATS_Brake")))));
}

void TestMainWindow::bannerOffIsLower()
{
    // The test window is not shown; only its height is compared.
    m_main->resize(936, 700);
    m_main->setup().Settings.Settings.ShowBanner = false;
    m_main->ApplyBanner(true);
    // With the banner off the window is 22 lower: 700 becomes 678.
    QCOMPARE(m_main->height(), 700 - 22);
    m_main->setup().Settings.Settings.ShowBanner = true;
    m_main->ApplyBanner(false);
    // With the banner on again the window gets its 22 back.
    QCOMPARE(m_main->height(), 700);
}

void TestMainWindow::languageLetterChecksItsEntry_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("english");
    QTest::newRow("D") << "D" << true << false;
    // The letter is case-insensitive: "d" also checks German.
    QTest::newRow("d") << "d" << true << false;
    QTest::newRow("E") << "E" << false << true;
    // A letter other than D or E checks neither entry, and the menu texts come in English.
    QTest::newRow("I") << "I" << false << false;
    QTest::newRow("F") << "f" << false << false;
}

void TestMainWindow::languageLetterChecksItsEntry()
{
    QFETCH(QString, letter);
    QFETCH(bool, german);
    QFETCH(bool, english);
    Language::setLetter(letter);
    m_main->ApplyTexts();
    QCOMPARE(m_main->menus().german->isChecked(), german);
    QCOMPARE(m_main->menus().english->isChecked(), english);
    QCOMPARE(WithoutMnemonic(m_main->menus().file->title()),
             german ? QStringLiteral("Datei") : QStringLiteral("File"));
}

void TestMainWindow::readThroughTheWindow(VirtualController &controller, ScriptedPrompt &prompt)
{
    // The virtual device has to open before the port manager can register its path.
    QVERIFY(controller.Open());
    // Registration gives the port number the window lists; a number of 0 or less means it was not
    // registered.
    const int port = m_main->portManager().RegisterDevice(controller.DevicePath());
    QVERIFY(port > 0);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The window is shown only now, after the device is registered, so the port list includes it.
    prompt.clear(); // the first show's note on the '#' in the test folder's name
    // Without the connect note, the read asks nothing, and the check below can expect no question.
    m_main->setup().Settings.Settings.ShowConnectMessage = false;
    m_main->setup().Link.ComPort = port;
    // Refreshed so the list includes the port just registered and set.
    m_main->interfaceGroup().RefreshPortList(false);

    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    QVERIFY(!receive->isEnabled() && !send->isEnabled());
    // Fixing the port enables Receive; Send stays disabled until data have been read.
    fixPort->click();
    QVERIFY(receive->isEnabled());

    receive->click();
    // The caption changes while the window waits for the block.
    QCOMPARE(receive->text(), QStringLiteral("Wait for data..."));
    // Delivers the controller's block to the window's port, as if the controller had sent it.
    QVERIFY(m_link->deliver(controller, m_main->setup().Link));
    // No question asked during the read; the last question is printed on failure.
    QVERIFY2(prompt.count() == 0, qPrintable(prompt.lastText()));
    QCOMPARE(m_main->statusText(),
             QStringLiteral("<B><FONT color=\"#FF0000\">Got data!</FONT></B>"));
    QVERIFY(send->isEnabled());
}

void TestMainWindow::readAndWriteThroughTheWindow()
{
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetBlock(midRangeControllerBlock());
    readThroughTheWindow(controller, prompt);
    // A failed check in the helper only returns from it, so the test stops here too.
    if (QTest::currentTestFailed())
        return;
    ControllerCommands &commands = m_main->interfaceGroup().commands();
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    auto *brakeMax = m_main->findChild<QSlider *>(QStringLiteral("AdvTrackBar_BrakeMax"));
    // The mid-range block gives BrakeMax 80.
    QCOMPARE(brakeMax->value(), 80);
    // The read was logged with the names of the values.
    QVERIFY(m_main->logWindow().log()->toPlainText().contains(QStringLiteral("BrakeMax")));

    QVERIFY(!m_main->isWindowModified());
    // Unmodified, the caption has no "*" after the version.
    QCOMPARE(shownTitle(m_main.get()), QStringLiteral("ZQ Pyrant PC-Setup V. 11.6.5"));

    // An edit marks the caption; undo and redo go by the keys as well.
    brakeMax->setValue(70);
    QVERIFY(m_main->isWindowModified());
    // The edit marks the caption with "*" through the window's modified flag.
    QCOMPARE(shownTitle(m_main.get()), QStringLiteral("ZQ Pyrant PC-Setup V. 11.6.5*"));
    QTest::keyClick(m_main.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(brakeMax->value(), 80);
    QCOMPARE(int(m_main->setup().data().Fixed.BrakeMax), 80);
    // Undo returns the bar and the data to 80 and clears the mark, since that is the state as
    // read.
    QVERIFY(!m_main->isWindowModified());
    QTest::keyClick(m_main.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(brakeMax->value(), 70);
    QVERIFY(m_main->isWindowModified());
    QTest::keyClick(m_main.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo and then redo through Ctrl+Y gives 70 again, so both redo keys work.
    QTest::keyClick(m_main.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(m_main->setup().data().Fixed.BrakeMax), 70);
    QSignalSpy written(&commands, &ControllerCommands::WriteFinished);
    QSignalSpy frame(&controller, &VirtualController::FrameReceived);
    send->click();
    QVERIFY(written.wait(5000));
    // The signal's first argument reports success.
    QVERIFY(written.first().first().toBool());
    QVERIFY(!send->isEnabled());
    QCOMPARE(m_main->statusText(),
             QStringLiteral("<B><FONT color=\"#FF0000\">Send data ready!</FONT></B>"));
    // The frame can arrive before the spy waits, so the count is checked first.
    QVERIFY(frame.count() > 0 || frame.wait(3000));
    QCOMPARE(controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);
    // The value 70 set on the bar is what the controller received in the block's byte at index 3.
    QCOMPARE(quint8(controller.Block().at(3)), quint8(70));
    // Written: nothing unsaved, and the edit can still be taken back.
    QVERIFY(!m_main->isWindowModified());
    // Undo stays available after the write: it does not clear the history.
    QVERIFY(m_main->menus().undo->isEnabled());
    // A backup of the block as read was kept before the frame went out.
    QVERIFY(QDir(m_folder.file(QStringLiteral("Backups"))).entryList(QDir::Files).size() == 1);
}

void TestMainWindow::editsAfterAReadAreAskedFor_data()
{
    QTest::addColumn<QString>("step"); // after the read
    QTest::addColumn<QString>("command");
    // Answers given before the Cancel; Restore asks its own question first and gets Yes to go on.
    QTest::addColumn<QList<int>>("answers"); // before the save question's Cancel
    QTest::addColumn<bool>("asks");
    const int yes = int(PromptButton::Yes);
    // Restore asks its own question first; Close asks one question that is the save question.
    for (const char *command : {"New", "Open", "Receive", "Restore", "Close"}) {
        const QByteArray name(command);
        QTest::addRow("edit, %s", command)
            << "edit" << QString::fromLatin1(name)
            << (name == "Restore" ? QList<int>{yes} : QList<int>{}) << true;
    }
    QTest::newRow("text edit, New") << "text"
                                    << "New" << QList<int>{} << true;
    // A value set by the accessibility interface counts as an edit too.
    QTest::newRow("accessible edit, New") << "accessible"
                                          << "New" << QList<int>{} << true;
    // A file loaded over a read is compared with the controller's values and not asked for.
    QTest::newRow("load, New") << "load"
                               << "New" << QList<int>{} << false;
    // An edit saved to a file is no longer unsaved, so New is not asked for.
    QTest::newRow("edit, save, New") << "save"
                                     << "New" << QList<int>{} << false;
}

void TestMainWindow::editsAfterAReadAreAskedFor()
{
    QFETCH(QString, step);
    QFETCH(QString, command);
    QFETCH(QList<int>, answers);
    QFETCH(bool, asks);
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetBlock(midRangeControllerBlock());
    readThroughTheWindow(controller, prompt);
    if (QTest::currentTestFailed())
        return;
    TObject_Quorix &data = m_main->setup().data();
    auto *brakeMax = m_main->findChild<QSlider *>(QStringLiteral("AdvTrackBar_BrakeMax"));
    if (step == QLatin1String("edit") || step == QLatin1String("save")) {
        brakeMax->setValue(70);
    } else if (step == QLatin1String("text")) {
        auto *car = m_main->findChild<QLineEdit *>(QStringLiteral("Edit_Fahrzeug"));
        QTest::keyClicks(car, QStringLiteral("Buggy"));
        QCOMPARE(data.AddInfo.Car, QStringLiteral("Buggy"));
    } else if (step == QLatin1String("accessible")) {
        // A screen reader sets the bar's value.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(brakeMax);
        QVERIFY(accessible && accessible->valueInterface());
        accessible->valueInterface()->setCurrentValue(70);
        QCOMPARE(int(data.Fixed.BrakeMax), 70);
    } else if (step == QLatin1String("load")) {
        // Loading after the read does not mark the caption, as the values came from the file.
        QVERIFY(m_main->fileCommands().OpenSettingsFile(
            QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2")));
        QCOMPARE(shownTitle(m_main.get()), QStringLiteral("ZQ Pyrant PC-Setup V. 11.6.5"));
    }
    if (step == QLatin1String("save")) {
        // A file name set before saving, so Save writes there without asking for a name; the file
        // is empty until written.
        m_main->setup().CurrentFileName = m_folder.write(QStringLiteral("race.qd2"), "");
        m_main->menus().save->trigger();
        QCOMPARE(shownTitle(m_main.get()),
                 QStringLiteral("race.qd2 - ZQ Pyrant PC-Setup V. 11.6.5"));
    }
    // The caption's mark follows whether a question is expected.
    QCOMPARE(m_main->isWindowModified(), asks);
    if (command == QLatin1String("Restore")) {
        QString path;
        QString error;
        // A backup is saved first so that Restore has something to restore.
        QVERIFY(SetupBackups(m_config->exeFolder())
                    .Save(data, QDateTime::currentDateTime(), path, error));
    }
    const quint8 brakeMaxBefore = data.Fixed.BrakeMax;
    const QString carBefore = data.AddInfo.Car;
    // The row's answers are queued first, then Cancel for the save question.
    for (int answer : answers)
        prompt.answerWith(PromptButton(answer));
    prompt.answerWith(PromptButton::Cancel);
    // The record is cleared so only the command's questions are checked.
    prompt.clear();
    if (command == QLatin1String("New"))
        m_main->menus().newFile->trigger();
    else if (command == QLatin1String("Open"))
        m_main->menus().open->trigger();
    else if (command == QLatin1String("Receive"))
        m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"))->click();
    else if (command == QLatin1String("Restore"))
        m_main->menus().restoreBackup->trigger();
    else if (command == QLatin1String("Close"))
        m_main->close();
    // The save question comes in two wordings; either counts.
    const bool saveQuestion = std::any_of(
        prompt.asked().begin(), prompt.asked().end(), [](const ScriptedPrompt::Asked &a) {
            return a.text.startsWith(QStringLiteral("Save changes")) ||
                   a.text.startsWith(QStringLiteral("The changes are not saved."));
        });
    QCOMPARE(saveQuestion, asks);
    if (asks) {
        // Cancel: the edit stays, and so does its mark.
        QCOMPARE(data.Fixed.BrakeMax, brakeMaxBefore);
        QCOMPARE(data.AddInfo.Car, carBefore);
        QVERIFY(m_main->isVisible());
        QVERIFY(m_main->isWindowModified());
        QVERIFY(m_main->menus().undo->isEnabled());
    } else {
        // New replaced the data as a whole: a new history.
        QCOMPARE(int(data.Source), int(SourceNone));
        QVERIFY(!m_main->menus().undo->isEnabled());
    }
}

// Another program holds the port: the list shows it so, the buttons say why they are
// disabled, and a read ends after its message instead of waiting for a block.
void TestMainWindow::failedOpenReadReturnsToIdle()
{
    ScriptedPrompt prompt;
    VirtualController controller;
    QVERIFY(controller.Open());
    controller.SetBlock(midRangeControllerBlock());
    const int port = m_main->portManager().RegisterDevice(controller.DevicePath());
    QVERIFY(port > 0);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    prompt.clear();
    // Here the connect note is on, so a failed open shows its message.
    m_main->setup().Settings.Settings.ShowConnectMessage = true;
    m_main->setup().Link.ComPort = port;

    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    auto *ports = m_main->findChild<TNKR_ComboBox *>(QStringLiteral("NKR_ComboBox_COM"));
    // Before the port is fixed, the buttons' hints say what to do first.
    QCOMPARE(receive->toolTip(), QStringLiteral("Tick \"Fix Port\" first. (Ctrl+R)"));
    QCOMPARE(send->toolTip(),
             QStringLiteral("Read the controller first: a write uses the frame it sent. (Ctrl+T)"));

    // A second handle opens the device, standing for another program holding the port.
    QSerialPort other(controller.DevicePath());
    QVERIFY(other.open(QIODevice::ReadWrite));
    m_main->interfaceGroup().RefreshPortList(false);
    // Entries are indexed from 0, ports from 1, so the port's entry is at port - 1.
    const QString entry = ports->itemData(port - 1, Qt::ToolTipRole).toString();
    QVERIFY2(entry.startsWith(QStringLiteral("COM%1: %2 - busy\nAnother program")
                                  .arg(port)
                                  .arg(ShortDeviceName(controller.DevicePath()))),
             qPrintable(entry));
    // The busy port is not drawn in the colour 0, 128, 0.
    QVERIFY(ports->items().at(port - 1).Colour != QColor(0, 128, 0));
    QCOMPARE(ports->toolTip(), entry);

    fixPort->click();
    QVERIFY(receive->isEnabled());
    QCOMPARE(receive->toolTip(), QStringLiteral("Read the data from the controller (Ctrl+R)"));
    // A modal hint would run this inside its own loop, before the click returns.
    bool hintShown = false;
    bool looked = false;
    QTimer::singleShot(0, this, [&hintShown, &looked] {
        looked = true;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            hintShown = true;
            modal->close();
        }
    });
    receive->click();
    // Keeps processing events until the timer has run, then checks that no modal dialog was found.
    QTRY_VERIFY(looked);
    QVERIFY(!hintShown);
    // One message through the prompt, naming the port and the other program.
    QCOMPARE(prompt.count(), 1);
    QVERIFY2(prompt.lastText().startsWith(
                 QStringLiteral("Not Connected Port%1\nAnother program").arg(port)),
             qPrintable(prompt.lastText()));
    // The read ended at once: the caption is back, the port stays fixed and the link is idle.
    QCOMPARE(receive->text(), QStringLiteral("Receive Data"));
    QVERIFY(receive->isEnabled() && fixPort->isEnabled() && fixPort->isChecked());
    QVERIFY(!send->isEnabled());
    QCOMPARE(m_main->interfaceGroup().commands().State(), LinkState::Idle);

    // Freed, the next click reads.
    other.close();
    m_main->setup().Settings.Settings.ShowConnectMessage = false;
    receive->click();
    QCOMPARE(receive->text(), QStringLiteral("Wait for data..."));
    QVERIFY(m_link->deliver(controller, m_main->setup().Link));
    QVERIFY(send->isEnabled());
    // After the read the send hint no longer asks for a read first.
    QCOMPARE(send->toolTip(), QStringLiteral("Send the data to the controller (Ctrl+T)"));
}

// A screen reader ticks a check box with its toggle action, which sends no click.
void TestMainWindow::fixPortFollowsTheAccessibleToggle()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *ports = m_main->findChild<QWidget *>(QStringLiteral("NKR_ComboBox_COM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    // The accessibility toggle action, which sends no click signal, must still do what a click
    // does.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(fixPort);
    QVERIFY(accessible && accessible->actionInterface());
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QVERIFY(accessible->actionInterface()->actionNames().contains(toggle));

    accessible->actionInterface()->doAction(toggle);
    QVERIFY(fixPort->isChecked());
    QVERIFY(receive->isEnabled());
    // Fixing the port disables the port list, so the port cannot change while fixed.
    QVERIFY(!ports->isEnabled());

    accessible->actionInterface()->doAction(toggle);
    QVERIFY(!fixPort->isChecked());
    // Toggling again undoes both: Receive disabled, list enabled.
    QVERIFY(!receive->isEnabled());
    QVERIFY(ports->isEnabled());
}

void TestMainWindow::everyControlHasAnAccessibleName_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("English") << "E";
    QTest::newRow("German") << "D";
}

// Screen readers and desktop automation find a control by its role and accessible name; the
// window's own objectNames are not published.
void TestMainWindow::everyControlHasAnAccessibleName()
{
    QFETCH(QString, letter);
    Language::setLetter(letter);
    m_main->ApplyTexts();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The roles of controls a user can operate; labels and containers are not checked.
    const QList<QAccessible::Role> controls = {
        QAccessible::PushButton,   QAccessible::CheckBox,   QAccessible::RadioButton,
        QAccessible::ComboBox,     QAccessible::Slider,     QAccessible::SpinBox,
        QAccessible::EditableText, QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    QStringList unnamed;
    QTabWidget *tabs = m_main->pageControl();
    for (int page = 0; page < tabs->count(); ++page) {
        // Each page is made current in turn, so only the shown page's widgets are visible.
        tabs->setCurrentIndex(page);
        for (QWidget *widget : m_main->findChildren<QWidget *>()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            // A name of spaces only counts as no name.
            if (widget->isVisible() && accessible && controls.contains(accessible->role()) &&
                accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(tabs->tabText(page) + QLatin1Char(':') + widget->objectName() +
                               QLatin1Char('/') + QLatin1String(widget->metaObject()->className()));
        }
    }
    // Widgets sharing a name and class on the same page show as one entry.
    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestMainWindow::sendThroughTheWindow(VirtualController &controller)
{
    ControllerCommands &commands = m_main->interfaceGroup().commands();
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    QSignalSpy written(&commands, &ControllerCommands::WriteFinished);
    QSignalSpy frame(&controller, &VirtualController::FrameReceived);
    send->click();
    // Waits up to 5 seconds for the write to finish.
    QVERIFY(written.wait(5000));
    QVERIFY(written.first().first().toBool());
    QVERIFY(!send->isEnabled());
    QCOMPARE(m_main->statusText(),
             QStringLiteral("<B><FONT color=\"#FF0000\">Send data ready!</FONT></B>"));
    // The frame may have arrived before the wait, so the count is checked first.
    QVERIFY(frame.count() > 0 || frame.wait(3000));
}

// The write marks the data as sent and logs them: nothing may change them while it runs.
void TestMainWindow::dataChangingCommandsWaitForTheWrite()
{
    // The settings file gets a recent-file entry, so the recent-files action named "History_1" the
    // test looks for exists.
    m_folder.write(QStringLiteral("ZQ Tool.ini"),
                   "[Language]\r\nLanguage=E\r\n[QuorixHistory]\r\nFile_1=" ZQ_FIXTURES
                   "/setup_heat1.qd2\r\n");
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetBlock(midRangeControllerBlock());
    readThroughTheWindow(controller, prompt);
    if (QTest::currentTestFailed())
        return;
    auto *recent = m_main->findChild<QAction *>(QStringLiteral("History_1"));
    QVERIFY(recent);
    // The commands that change the data or the link: each must be disabled while the write runs.
    const QList<QObject *> dataCommands = {
        recent,
        m_main->findChild<QWidget *>(QStringLiteral("CheckB_EnableCOM")),
        m_main->findChild<QWidget *>(QStringLiteral("BitBtn_Receive")),
        m_main->findChild<QWidget *>(QStringLiteral("Form_QuorixLog")),
        m_main->findChild<QWidget *>(QStringLiteral("Form_Compare")),
        m_main->pageControl(),
        m_main->menus().open,
    };
    // Actions and widgets have different enabled checks; the rest are widgets.
    const auto enabled = [](QObject *o) {
        if (auto *action = qobject_cast<QAction *>(o))
            return action->isEnabled();
        return qobject_cast<QWidget *>(o)->isEnabled();
    };

    ControllerCommands &link = m_main->interfaceGroup().commands();
    QSignalSpy written(&link, &ControllerCommands::WriteFinished);
    m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"))->click();
    // The click starts the write synchronously, so Writing is already true when it returns.
    QVERIFY(link.Writing());
    for (QObject *o : dataCommands)
        QVERIFY2(!enabled(o), qPrintable(o->objectName()));
    QVERIFY(written.wait(5000));
    // When the write ends every command is enabled again.
    for (QObject *o : dataCommands)
        QVERIFY2(enabled(o), qPrintable(o->objectName()));
    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    // The port stays fixed after the write.
    QVERIFY(fixPort->isChecked());
}

void TestMainWindow::oldFileKeepsTheWidenedRanges_data()
{
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("after a read") << true;
    QTest::newRow("after New") << false;
}

// The window offers MaxTiming from 0 and CutOffTempContr from 0: an older file's values
// below the controller table's minimum stay as they are.
void TestMainWindow::oldFileKeepsTheWidenedRanges()
{
    QFETCH(bool, readFirst);
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetBlock(midRangeControllerBlock());
    if (readFirst) {
        readThroughTheWindow(controller, prompt);
        if (QTest::currentTestFailed())
            return;
    } else {
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        prompt.clear();
    }
    QVERIFY(m_main->fileCommands().OpenSettingsFile(
        QStringLiteral(ZQ_FIXTURES "/settings_old_low_timing.qda")));
    const TObject_Quorix &data = m_main->setup().data();
    // The old file's values are below the controller table's minimum: 3 and 50 are kept as read,
    // not raised.
    QCOMPARE(int(data.ParamTable.GetValue(ParamId::MaxTiming)), 3);
    QCOMPARE(int(data.ParamTable.GetValue(ParamId::CutOffTempContr)), 50);
    // The bars show the same values, so their ranges reach down to them.
    QCOMPARE(m_main->findChild<QSlider *>(QStringLiteral("AdvTrackBar_DelayTime"))->value(), 3);
    QCOMPARE(m_main->findChild<QSlider *>(QStringLiteral("AdvTrackBar_DeadTimeFets"))->value(), 50);
}

void TestMainWindow::optionBitOfAnExtendedByteIsWritten_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("expectedReserved2");
    // The expected byte is the one bit the box sets, as Reserved2 starts at 0: Res2_4 gives 1 << 4
    // = 0x10.
    QTest::newRow("Res2_4") << "QuorixCheckBox_Res2_4" << 0x10;
    QTest::newRow("Res2_5") << "QuorixCheckBox_Res2_5" << 0x20;
    // The Basic Settings twin sets bit 3, 0x08.
    QTest::newRow("Res2_3 on Basic Settings") << "QuorixCheckBox_Res2_3_SM" << 0x08;
}

// Below firmware 10.0 the extended bytes go out only with the marker in Reserved1, which an
// option bit of such a byte must set as a move of its bar does.
void TestMainWindow::optionBitOfAnExtendedByteIsWritten()
{
    QFETCH(QString, box);
    QFETCH(int, expectedReserved2);
    TObject_Quorix block;
    // The block is built for the given firmware below 10.0, as the comment on this test says.
    ControllerBlock::toData(midRangeControllerBlock(95), block);
    // Reserved2 is cleared so that the box's bit alone is expected after the write.
    block.ParamTable.SetValue(ParamId::Reserved2, 0);
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetData(block);
    readThroughTheWindow(controller, prompt);
    if (QTest::currentTestFailed())
        return;

    auto *bitBox = m_main->findChild<TQuorixCheckBox *>(box);
    QVERIFY(bitBox && bitBox->checkBox()->isEnabled());
    // Clicked on the inner check box, as a user would.
    bitBox->checkBox()->click();
    QVERIFY(bitBox->Checked());
    sendThroughTheWindow(controller);
    if (QTest::currentTestFailed())
        return;
    TObject_Quorix written;
    // The written block is turned back into data to read Reserved2.
    ControllerBlock::toData(controller.Block(), written);
    QCOMPARE(int(written.ParamTable.GetValue(ParamId::Reserved2)), expectedReserved2);
    // The box stays checked after the write.
    QVERIFY(bitBox->Checked());
}

// The program ends with its main window: a help window left open would keep it running.
void TestMainWindow::closingEndsEveryWindow()
{
    const QString help = QStringLiteral("ZQ_Pyrant_PC_English.chm");
    // The help file is copied into the test folder so the help window can open.
    QVERIFY(QFile::copy(QStringLiteral(ZQ_PROGRAM_DIR "/") + help, m_folder.file(help)));
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // Opens the help contents, then the compare window, so two more windows are visible when the
    // main one closes.
    m_main->menus().contents->trigger();
    QVERIFY(helpRouter() && helpRouter()->window() && helpRouter()->window()->isVisible());
    m_main->menus().compare->trigger();

    // Answers any question at closing with Yes, so the close goes through.
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(m_main->close());
    QStringList shown;
    // Every top-level window must be hidden; names and classes of those still shown are printed.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown.append(window->objectName() + QLatin1Char('/') +
                         QLatin1String(window->metaObject()->className()));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QStringLiteral(", "))));
}

void TestMainWindow::dataLogHelpWithoutItsFileIsSilent()
{
    // Both help files are removed, so no help can open.
    for (const char *help : {"ZQ_Pyrant_PC_English.chm", "ZQ_Pyrant_PC_German.chm"})
        QFile::remove(m_folder.file(QString::fromLatin1(help)));
    ScriptedPrompt prompt;
    auto *log = m_main->findChild<QWidget *>(QStringLiteral("Form_QuorixLog"));
    log->findChild<QAbstractButton *>(QStringLiteral("BitBtn_Help"))->click();
    // The data log's help button shows no message without its file.
    QCOMPARE(prompt.count(), 0);
    // The help of a parameter still tells that the file is missing.
    m_main->findChild<QAbstractButton *>(QStringLiteral("BitBtn_StartAmp_Help"))->click();
    // A parameter's help button still shows one message about the missing file.
    QCOMPARE(prompt.count(), 1);
}

// Creates the application and runs the test class's slots.
QTEST_MAIN(TestMainWindow)
void TestMainWindow::fileHandedOverDuringAWriteIsRefused_data()
{
    QTest::addColumn<bool>("dropped"); // else handed over by a second start
    QTest::addColumn<QString>("letter");
    // The message column holds "%1" for the file's path.
    QTest::addColumn<QString>("message"); // %1 the file
    QTest::newRow("dropped, English")
        << true << "E"
        << "Write to controller not ready!\nThe file \"%1\" was not opened.";
    QTest::newRow("handed over, German")
        << false << "D"
        << "Schreibvorgang nicht fertig!\nDie Datei \"%1\" wurde nicht geöffnet.";
}

// The data are being sent and then logged as sent: a file that comes meanwhile is refused,
// and the user is told so rather than left wondering.
void TestMainWindow::fileHandedOverDuringAWriteIsRefused()
{
    QFETCH(bool, dropped);
    QFETCH(QString, letter);
    QFETCH(QString, message);
    ScriptedPrompt prompt;
    VirtualController controller;
    controller.SetBlock(midRangeControllerBlock());
    readThroughTheWindow(controller, prompt);
    if (QTest::currentTestFailed())
        return;
    // The data tag names the file, so each row has its own.
    const QString file =
        m_folder.file(QStringLiteral("handed_%1.qd2").arg(QTest::currentDataTag()));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2"), file));
    const QString fileBefore = m_main->setup().CurrentFileName;
    const quint8 brakeMaxBefore = m_main->setup().data().Fixed.BrakeMax;
    // The language is set after the read, so the refusal message comes in the row's language.
    Language::setLetter(letter);

    ControllerCommands &link = m_main->interfaceGroup().commands();
    QSignalSpy written(&link, &ControllerCommands::WriteFinished);
    m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"))->click();
    // The write runs at once, so the file arrives while it is in progress.
    QVERIFY(link.Writing());
    if (dropped) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // A move action, so accepting the drop would let the source delete its file.
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_main.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so only the window's own accept could set it.
        drop.ignore();
        QApplication::sendEvent(m_main.get(), &drop);
        // Refused, so the source keeps its file.
        QVERIFY(!drop.isAccepted()); // the source keeps its file
    } else {
        m_main->openGivenFile(file);
    }
    // The refusal comes as one information message, naming the file.
    QTRY_COMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Information);
    QCOMPARE(prompt.lastText(), message.arg(file));
    // Waits for the write to finish, so the checks below see the data after it.
    QVERIFY(written.count() > 0 || written.wait(5000));
    QCOMPARE(m_main->setup().CurrentFileName, fileBefore);
    // The current file and the data are unchanged: the file was not opened.
    QCOMPARE(m_main->setup().data().Fixed.BrakeMax, brakeMaxBefore);
    // The handed-over file still exists.
    QVERIFY(QFile::exists(file));
}

#include "tst_mainwindow.moc"
