#include "base/language.h"
#include "commands/globalconfig.h"
#include "gui/datalog/tform_quorixlog.h"
#include "gui/dialogs/comparewindow.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/mainwindow/barvalueeditor.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/mnemonics.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/mainwindow/tmain.h"
#include "gui/mainwindow/windowfit.h"
#include "gui/widgets/tadvtrackbar.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

namespace {} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fitsTheWorkArea_data();
    void fitsTheWorkArea();
    void keepsItsPlacementBetweenStarts_data();
    void keepsItsPlacementBetweenStarts();
    void layoutByTheAvailableHeight_data();
    void layoutByTheAvailableHeight();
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
    void oneViewStaysShown();
    void bannerOffIsLower();
    void languageLetterChecksItsEntry_data();
    void languageLetterChecksItsEntry();
    void readAndWriteThroughTheWindow();
    void fixPortFollowsTheAccessibleToggle();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();

private:
    TempFolder m_folder;
    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<TMain> m_main;
};

void TestMainWindow::init()
{
    Language::setLetter(QStringLiteral("E"));
    m_folder.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\nLanguage=E\r\n");
    m_config = std::make_unique<GlobalConfig>(m_folder.path(), QStringLiteral("11.6.5.0"));
    m_main = std::make_unique<TMain>(*m_config);
}

void TestMainWindow::cleanup()
{
    m_main.reset();
    m_config.reset();
}

void TestMainWindow::fitsTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("room enough") << QRect(0, 0, 1280, 1024) << QMargins()
                                 << QRect(172, 208, 936, 608);
    QTest::newRow("lower") << QRect(0, 30, 1280, 600) << QMargins() << QRect(172, 30, 936, 600);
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
    m_main->FitToWorkArea(936, 608, area, frame);
    QCOMPARE(m_main->geometry(), expected);
    if (area.width() < 936 + frame.left() + frame.right())
        QCOMPARE(m_main->minimumWidth(), expected.width());
    QVERIFY(area.contains(expected.marginsAdded(frame)));
}

void TestMainWindow::keepsItsPlacementBetweenStarts_data()
{
    QTest::addColumn<QByteArray>("kept"); // the section in the settings file
    QTest::addColumn<QRect>("keptRect");  // empty: the window takes its own place
    QTest::addColumn<bool>("maximized");
    QTest::newRow("nothing kept: centred") << QByteArray() << QRect() << false;
    QTest::newRow("kept place and size")
        << QByteArray("Left=10\r\nTop=20\r\nRight=830\r\nBottom=600\r\nMaximized=0\r\n")
        << QRect(10, 20, 820, 580) << false;
    QTest::newRow("kept off the screen: moved in")
        << QByteArray("Left=-300\r\nTop=-40\r\nRight=500\r\nBottom=560\r\nMaximized=0\r\n")
        << QRect(-300, -40, 800, 600) << false;
    QTest::newRow("kept maximised")
        << QByteArray("Left=0\r\nTop=0\r\nRight=800\r\nBottom=580\r\nMaximized=1\r\n")
        << QRect(0, 0, 800, 580) << true;
    QTest::newRow("a value missing: centred")
        << QByteArray("Left=10\r\nTop=20\r\nRight=810\r\n") << QRect() << false;
}

void TestMainWindow::keepsItsPlacementBetweenStarts()
{
    QFETCH(QByteArray, kept);
    QFETCH(QRect, keptRect);
    QFETCH(bool, maximized);
    ScriptedPrompt prompt;
    m_main.reset();
    m_folder.write(QStringLiteral("ZQ Tool.ini"),
                   "[Language]\r\nLanguage=E\r\n" +
                       (kept.isEmpty() ? QByteArray() : "[Form_Main]\r\n" + kept));
    m_main = std::make_unique<TMain>(*m_config);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    const QRect area = m_main->screen()->availableGeometry();
    const QMargins frame = m_main->windowHandle()->frameMargins();
    const QRect placed = keptRect.isNull() ? CentredInWorkArea(QSize(936, 608), frame, area)
                                           : KeptInWorkArea(keptRect, frame, area);
    QCOMPARE(m_main->isMaximized(), maximized);
    QCOMPARE(maximized ? m_main->normalGeometry() : m_main->geometry(), placed);
    QVERIFY(area.contains(m_main->frameGeometry()));

    // Closing keeps what the window is now for the next start.
    const QRect now = maximized ? m_main->normalGeometry() : m_main->geometry();
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(m_main->close());
    QFile file(m_folder.file(QStringLiteral("ZQ Tool.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ini = QString::fromLatin1(file.readAll());
    const QString expected = QStringLiteral("[Form_Main]\r\nLeft=%1\r\nTop=%2\r\nRight=%3\r\n"
                                            "Bottom=%4\r\nMaximized=%5")
                                 .arg(now.left())
                                 .arg(now.top())
                                 .arg(now.right() + 1)
                                 .arg(now.bottom() + 1)
                                 .arg(maximized ? 1 : 0);
    QVERIFY2(ini.contains(expected), qPrintable(ini));
}

void TestMainWindow::layoutByTheAvailableHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("small");
    QTest::newRow("1024 x 600") << 600 << true;
    QTest::newRow("exactly 650") << 650 << true;
    QTest::newRow("651") << 651 << false;
    QTest::newRow("1366 x 768 with a panel") << 740 << false;
    QTest::newRow("1920 x 1080") << 1050 << false;
}

void TestMainWindow::layoutByTheAvailableHeight()
{
    QFETCH(int, height);
    QFETCH(bool, small);
    QCOMPARE(m_main->SmallLayoutFor(height), small);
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
    QTest::newRow("a literal ampersand") << QStringList{"R & D"} << QStringList{"&R && D"};
}

void TestMainWindow::mnemonicsKeepTheWords()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    const QStringList result = WithMnemonics(captions);
    QCOMPARE(result, marked);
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
    QCOMPARE(WithoutMnemonic(menus.saveAs->text()), letter == QLatin1String("D")
                                                        ? QStringLiteral("Speichern unter...")
                                                        : QStringLiteral("Save as..."));
    QCOMPARE(menus.toolSaveAs->toolTip(), WithoutMnemonic(menus.saveAs->text()));
    QStringList faults;
    const std::function<void(const QString &, const QList<QAction *> &)> check =
        [&](const QString &where, const QList<QAction *> &actions) {
            QSet<QChar> used;
            for (QAction *a : actions) {
                if (a == menus.recentSeparator)
                    break;
                if (a->isSeparator() || a->text() == QLatin1String("?"))
                    continue;
                const int mark = a->text().indexOf(QLatin1Char('&'));
                if (mark < 0 || mark + 1 >= a->text().size())
                    faults.append(where + a->text() + QStringLiteral(": none"));
                else if (used.contains(a->text()[mark + 1].toLower()))
                    faults.append(where + a->text() + QStringLiteral(": twice"));
                else
                    used.insert(a->text()[mark + 1].toLower());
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
    QCOMPARE(receiveKey->key(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(sendKey->key(), QKeySequence(QStringLiteral("Ctrl+T")));

    // The keys press their buttons, and only while the buttons may be pressed.
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QSignalSpy receiveClicked(receive, &QPushButton::clicked);
    QSignalSpy sendClicked(send, &QPushButton::clicked);
    QVERIFY(!receive->isEnabled() && !send->isEnabled());
    QTest::keyClick(m_main.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(receiveClicked.count() + sendClicked.count(), 0);
    ScriptedPrompt prompt; // a send without a read is refused with a message
    send->setEnabled(true);
    QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(sendClicked.count(), 1);
}

void TestMainWindow::escapeClosesTheWindows()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QList<QWidget *> windows = {
        &m_main->logWindow(), &m_main->compareWindow(),
        m_main->findChild<QWidget *>(QStringLiteral("Form_QuorixLog")),
        m_main->findChild<QWidget *>(QStringLiteral("Form_Quorix_LogSettings"))};
    for (QWidget *window : windows) {
        QVERIFY(window);
        window->show();
        window->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName()));
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

void TestMainWindow::f1TopicOfTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("topic"); // "-": none, the help opens at its start
    QTest::newRow("bar") << "AdvTrackBar_StartAmp"
                         << "StartAmp";
    QTest::newRow("list") << "NKR_ComboB_Frequency"
                          << "Frequency";
    QTest::newRow("Basic Settings twin") << "AdvTrackBar_StartAmp_SM"
                                         << "StartAmp";
    QTest::newRow("receive") << "BitBtn_Receive"
                             << "Receive";
    QTest::newRow("send") << "BitBtn_Send"
                          << "Send";
    QTest::newRow("help with its own topic") << "AdvTrackBar_VoltCutOff"
                                             << "26_Unterspannungsabregelung";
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
    QCOMPARE(m_main->HelpTopicOf(widget).value_or(QStringLiteral("-")), topic);
}

// F2 is the options' key, but on a focused bar it types the bar's value.
void TestMainWindow::f2OnABarTypesItsValue()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QSignalSpy options(m_main->menus().options, &QAction::triggered);
    auto *bar = m_main->findChild<TAdvTrackBar *>(QStringLiteral("AdvTrackBar_StartAmp"));
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_F2);
    QCOMPARE(options.count(), 0);
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), bar);
}

void TestMainWindow::tabGoesInReadingOrder()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_main->findChild<QWidget *>(QStringLiteral("Edit_Ort"))->setFocus();
    QStringList visited;
    QList<QWidget *> widgets;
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
    QCOMPARE(visited.mid(0, expected.size()), expected);
    const int tabs = visited.indexOf(QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY2(tabs > 0, qPrintable(visited.join(QLatin1Char(' '))));
    QVERIFY2(m_main->pageControl()->currentWidget()->isAncestorOf(widgets.value(tabs + 1)),
             qPrintable(visited.join(QLatin1Char(' '))));
    QVERIFY2(!visited.join(QLatin1Char(' ')).contains(QStringLiteral("_Help")),
             qPrintable(visited.join(QLatin1Char(' '))));
}

void TestMainWindow::oneViewStaysShown()
{
    QTabWidget *tabs = m_main->pageControl();
    m_main->SetSimpleView(false);
    m_main->SetAdvancedView(false);
    QVERIFY(m_main->menus().simpleView->isChecked());
    QVERIFY(!m_main->menus().advancedView->isChecked());
    QVERIFY(
        tabs->isTabVisible(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("ATS_Light")))));
    QVERIFY(!tabs->isTabVisible(
        tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("ATS_Brake")))));
}

void TestMainWindow::bannerOffIsLower()
{
    m_main->resize(936, 700);
    m_main->setup().Settings.Settings.ShowBanner = false;
    m_main->ApplyBanner(true);
    QCOMPARE(m_main->height(), 700 - 22);
    m_main->setup().Settings.Settings.ShowBanner = true;
    m_main->ApplyBanner(false);
    QCOMPARE(m_main->height(), 700);
}

void TestMainWindow::languageLetterChecksItsEntry_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("english");
    QTest::newRow("D") << "D" << true << false;
    QTest::newRow("d") << "d" << true << false;
    QTest::newRow("E") << "E" << false << true;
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

void TestMainWindow::readAndWriteThroughTheWindow()
{
    ScriptedPrompt prompt;
    VirtualController controller;
    QVERIFY(controller.Open());
    controller.SetBlock(midRangeControllerBlock());
    const int port = m_main->portManager().RegisterDevice(controller.DevicePath());
    QVERIFY(port > 0);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    prompt.clear(); // the first show's note on the '#' in the test folder's name
    m_main->setup().Settings.Settings.ShowConnectMessage = false;
    m_main->setup().data().ComPort = port;
    m_main->interfaceGroup().RefreshPortList(false);

    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    QVERIFY(!receive->isEnabled() && !send->isEnabled());
    fixPort->click();
    QVERIFY(receive->isEnabled());

    ControllerCommands &commands = m_main->interfaceGroup().commands();
    QSignalSpy read(&commands, &ControllerCommands::ReadFinished);
    receive->click();
    QCOMPARE(receive->text(), QStringLiteral("Wait for data..."));
    controller.Send();
    QVERIFY(read.wait(5000));
    QVERIFY2(prompt.count() == 0, qPrintable(prompt.lastText()));
    QCOMPARE(m_main->statusText(),
             QStringLiteral("<B><FONT color=\"#FF0000\">Got data!</FONT></B>"));
    QVERIFY(send->isEnabled());
    auto *brakeMax = m_main->findChild<QSlider *>(QStringLiteral("AdvTrackBar_BrakeMax"));
    QCOMPARE(brakeMax->value(), 80);
    QVERIFY(m_main->logWindow().log()->toPlainText().contains(QStringLiteral("BrakeMax")));

    brakeMax->setValue(70);
    QSignalSpy written(&commands, &ControllerCommands::WriteFinished);
    QSignalSpy frame(&controller, &VirtualController::FrameReceived);
    send->click();
    QVERIFY(written.wait(5000));
    QVERIFY(written.first().first().toBool());
    QVERIFY(!send->isEnabled());
    QCOMPARE(m_main->statusText(),
             QStringLiteral("<B><FONT color=\"#FF0000\">Send data ready!</FONT></B>"));
    QVERIFY(frame.count() > 0 || frame.wait(3000));
    QCOMPARE(controller.LastVerdict(), VirtualController::ChecksumVerdict::Good);
    QCOMPARE(quint8(controller.Block().at(3)), quint8(70));
    // A backup of the block as read was kept before the frame went out.
    QVERIFY(QDir(m_folder.file(QStringLiteral("Backups"))).entryList(QDir::Files).size() == 1);
}

// A screen reader ticks a check box with its toggle action, which sends no click.
void TestMainWindow::fixPortFollowsTheAccessibleToggle()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *ports = m_main->findChild<QWidget *>(QStringLiteral("NKR_ComboBox_COM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(fixPort);
    QVERIFY(accessible && accessible->actionInterface());
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QVERIFY(accessible->actionInterface()->actionNames().contains(toggle));

    accessible->actionInterface()->doAction(toggle);
    QVERIFY(fixPort->isChecked());
    QVERIFY(receive->isEnabled());
    QVERIFY(!ports->isEnabled());

    accessible->actionInterface()->doAction(toggle);
    QVERIFY(!fixPort->isChecked());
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
    const QList<QAccessible::Role> controls = {
        QAccessible::PushButton,   QAccessible::CheckBox,   QAccessible::RadioButton,
        QAccessible::ComboBox,     QAccessible::Slider,     QAccessible::SpinBox,
        QAccessible::EditableText, QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    QStringList unnamed;
    QTabWidget *tabs = m_main->pageControl();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (QWidget *widget : m_main->findChildren<QWidget *>()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            if (widget->isVisible() && accessible && controls.contains(accessible->role()) &&
                accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(tabs->tabText(page) + QLatin1Char(':') + widget->objectName() +
                               QLatin1Char('/') + QLatin1String(widget->metaObject()->className()));
        }
    }
    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
