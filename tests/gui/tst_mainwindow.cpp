#include "base/language.h"
#include "commands/globalconfig.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/tmain.h"
#include "gui/widgets/tnkr_combobox.h"
#include "link/portreport.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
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
    void failedOpenReadReturnsToIdle();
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
    m_main->setup().Settings.Settings.ShowConnectMessage = true;
    m_main->setup().data().ComPort = port;

    auto *fixPort = m_main->findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *receive = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = m_main->findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    auto *ports = m_main->findChild<TNKR_ComboBox *>(QStringLiteral("NKR_ComboBox_COM"));
    QCOMPARE(receive->toolTip(), QStringLiteral("Tick \"Fix Port\" first."));
    QCOMPARE(send->toolTip(),
             QStringLiteral("Read the controller first: a write uses the frame it sent."));

    QSerialPort other(controller.DevicePath());
    QVERIFY(other.open(QIODevice::ReadWrite));
    m_main->interfaceGroup().RefreshPortList(false);
    const QString entry = ports->itemData(port - 1, Qt::ToolTipRole).toString();
    QVERIFY2(entry.startsWith(QStringLiteral("COM%1: %2 - busy\nAnother program")
                                  .arg(port)
                                  .arg(ShortDeviceName(controller.DevicePath()))),
             qPrintable(entry));
    QVERIFY(ports->items().at(port - 1).Colour != QColor(0, 128, 0));
    QCOMPARE(ports->toolTip(), entry);

    fixPort->click();
    QVERIFY(receive->isEnabled());
    QVERIFY(receive->toolTip().isEmpty());
    bool hintShown = false;
    QTimer::singleShot(300, this, [&hintShown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            hintShown = true;
            modal->close();
        }
    });
    receive->click();
    QTest::qWait(400);
    QVERIFY(!hintShown);
    QCOMPARE(prompt.count(), 1);
    QVERIFY2(prompt.lastText().startsWith(
                 QStringLiteral("Not Connected Port%1\nAnother program").arg(port)),
             qPrintable(prompt.lastText()));
    QCOMPARE(receive->text(), QStringLiteral("Receive Data"));
    QVERIFY(receive->isEnabled() && fixPort->isEnabled() && fixPort->isChecked());
    QVERIFY(!send->isEnabled());
    QCOMPARE(m_main->interfaceGroup().commands().State(), LinkState::Idle);

    // Freed, the next click reads.
    other.close();
    m_main->setup().Settings.Settings.ShowConnectMessage = false;
    QSignalSpy read(&m_main->interfaceGroup().commands(), &ControllerCommands::ReadFinished);
    receive->click();
    QCOMPARE(receive->text(), QStringLiteral("Wait for data..."));
    controller.Send();
    QVERIFY(read.wait(5000));
    QVERIFY(send->isEnabled());
    QVERIFY(send->toolTip().isEmpty());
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
