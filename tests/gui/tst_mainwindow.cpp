#include "base/language.h"
#include "commands/globalconfig.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/mainwindow/filedrop.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/tmain.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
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
    void oneViewStaysShown();
    void bannerOffIsLower();
    void languageLetterChecksItsEntry_data();
    void languageLetterChecksItsEntry();
    void readAndWriteThroughTheWindow();
    void fixPortFollowsTheAccessibleToggle();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
    void droppedSetupFile_data();
    void droppedSetupFile();
    void droppedFileOpensThroughTheOpenCommand();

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

void TestMainWindow::droppedSetupFile_data()
{
    QTest::addColumn<QStringList>("urls"); // a bare name is a file in the test folder
    QTest::addColumn<QString>("file");
    QTest::newRow("settings file") << QStringList{"heat.qd2"} << "heat.qd2";
    QTest::newRow("transmitter file, upper case") << QStringList{"FX.TDA"} << "FX.TDA";
    QTest::newRow("first setup file of several")
        << QStringList{"notes.txt", "old.sct", "heat.qd2"} << "old.sct";
    QTest::newRow("other file") << QStringList{"notes.txt"} << "";
    QTest::newRow("folder named like a setup") << QStringList{"box.qda"} << "";
    QTest::newRow("missing file") << QStringList{"gone.qd2"} << "";
    QTest::newRow("remote file") << QStringList{"https://example.org/heat.qd2"} << "";
}

void TestMainWindow::droppedSetupFile()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, file);
    TempFolder folder;
    for (const char *name : {"heat.qd2", "FX.TDA", "old.sct", "notes.txt"})
        folder.write(QString::fromLatin1(name), "[AddData]\r\n");
    QDir(folder.path()).mkdir(QStringLiteral("box.qda"));
    QList<QUrl> list;
    for (const QString &url : urls)
        list << (url.contains(u':') ? QUrl(url) : QUrl::fromLocalFile(folder.file(url)));
    QMimeData data;
    data.setUrls(list);
    QCOMPARE(DroppedSetupFile(&data), file.isEmpty() ? QString() : folder.file(file));
}

void TestMainWindow::droppedFileOpensThroughTheOpenCommand()
{
    ScriptedPrompt prompt;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    prompt.clear();
    const QString file = m_folder.file(QStringLiteral("dropped.qd2"));
    QVERIFY(QFile::copy(QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2"), file));
    m_main->setup().data().Source = SourceSettingsFile;
    m_main->setup().data().Fixed.BrakeMax = 1; // unsaved: the drop asks first

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main.get(), &drop);
    QVERIFY(drop.isAccepted());
    prompt.answerWith(PromptButton::No);
    QTRY_COMPARE(m_main->setup().CurrentFileName, file);
    QCOMPARE(prompt.asked().first().text, QStringLiteral("Save changes?"));
    QCOMPARE(m_main->setup().data().Fixed.BrakeMax, quint8(80));

    // Anything else is refused before it is dropped.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(m_folder.file(QStringLiteral("ZQ Tool.ini")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QApplication::sendEvent(m_main.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestMainWindow::fitsTheWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("room enough") << QRect(0, 0, 1280, 1024) << QRect(172, 208, 936, 608);
    QTest::newRow("lower") << QRect(0, 30, 1280, 600) << QRect(172, 30, 936, 600);
    QTest::newRow("narrower") << QRect(10, 0, 900, 1024) << QRect(10, 208, 900, 608);
}

void TestMainWindow::fitsTheWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    m_main->FitToWorkArea(936, 608, area);
    QCOMPARE(m_main->geometry(), expected);
    if (area.width() < 936)
        QCOMPARE(m_main->minimumWidth(), area.width());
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
    QCOMPARE(m_main->menus().file->title(),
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
