/*
 * Drives the link dialogs through Qt Test: the log window TForm_LogInOut, the connect hint
 * TForm_MessageConnect and the port overview TForm_PortOverview. Each test builds its dialog
 * directly, with a settings file in a TempFolder wherever placement or port numbers must persist.
 * It then acts through child widgets found by objectName or through the dialog's own accessors,
 * and checks the widgets, the settings object or the TCOMManager afterwards. The port tests pair a
 * TCOMManager whose watching is stopped with a VirtualController, whose device path serves as a
 * serial device that closing it unplugs. init sets the language letter to E before each test, so
 * every expected text is English unless a test switches.
 */
#include "base/language.h"
#include "files/memini.h"
#include "files/profilefile.h"
#include "files/programsettings.h"
#include "gui/dialogs/connecthint.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/dialogs/portoverview.h"
#include "link/tcommanager.h"
#include "link/virtualcontroller.h"
#include "tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

class TestLinkDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so a test that switched to D does not leave the next one
    // reading German texts.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void logWindowKeepsItsPlace();
    void logKeepsEveryLineInOrder_data();
    void logKeepsEveryLineInOrder();
    void logOpensAtTheStartOfItsLines_data();
    void logOpensAtTheStartOfItsLines();
    void logWindowPlacement_data();
    void logWindowPlacement();
    void connectHintTurnsItselfOff();
    void portOverviewTellsWhy();
    void portOverviewAssignsAndClears_data();
    void portOverviewAssignsAndClears();
};

void TestLinkDialogs::logWindowKeepsItsPlace()
{
    TempFolder folder;
    const QString ini = folder.file(QStringLiteral("ZQ Tool.ini"));
    {
        TForm_LogInOut window(ini, nullptr);
        window.show();
        // The geometry is set after show, so the stored values are the ones set here rather than
        // any place the window chose on showing.
        window.setGeometry(40, 50, 300, 200);
        window.appendLine(QStringLiteral(" 1) AMP Limit            :   120"));
        QCOMPARE(window.log()->toPlainText(), QStringLiteral(" 1) AMP Limit            :   120"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Data read / write"));
    }
    QString right;
    QVERIFY(ProfileFile::readString(ini, QStringLiteral("Form_LogInOut"), QStringLiteral("Right"),
                                    QString(), right));
    // 340 is the left edge 40 plus the width 300.
    QCOMPARE(right, QStringLiteral("340"));
    // A second window on the same ini must come back at exactly the rectangle the first one left.
    TForm_LogInOut again(ini, nullptr);
    again.show();
    QCOMPARE(again.geometry(), QRect(40, 50, 300, 200));
}

void TestLinkDialogs::logKeepsEveryLineInOrder_data()
{
    // Steps: a line to append, "<run>" lets the event loop run, "<clear>" empties the log.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    // The empty QString is a line of its own and shows as the blank line between the two texts.
    QTest::newRow("lines of one go, an empty one among them")
        << QStringList{QStringLiteral(" 0) First Byte gesendet : 01.02.2026 10:00:00"), QString(),
                       QStringLiteral(" 1) AMP Limit : 120"), QStringLiteral("<run>")}
        << QStringLiteral(" 0) First Byte gesendet : 01.02.2026 10:00:00\n\n 1) AMP Limit : 120");
    // No <run> step at all: log() must still hold both lines when read straight after appending.
    QTest::newRow("read back before the event loop ran")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("a\nb");
    QTest::newRow("later lines follow the earlier ones")
        << QStringList{QStringLiteral("a"), QStringLiteral("<run>"), QStringLiteral("b"),
                       QStringLiteral("<run>"), QStringLiteral("c")}
        << QStringLiteral("a\nb\nc");
    // old was appended but never shown before the clear, and must not surface when the event loop
    // runs afterwards.
    QTest::newRow("clearing drops lines not yet shown")
        << QStringList{QStringLiteral("old"), QStringLiteral("<clear>"), QStringLiteral("new"),
                       QStringLiteral("<run>")}
        << QStringLiteral("new");
}

void TestLinkDialogs::logKeepsEveryLineInOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    TForm_LogInOut window(QString(), nullptr);
    // The view is also looked up by objectName, to check that the named child and log() show the
    // same text.
    auto *view = window.findChild<QPlainTextEdit *>(QStringLiteral("SynEdit_LogInOut"));
    QVERIFY(view);
    for (const QString &step : steps) {
        if (step == QStringLiteral("<run>"))
            QCoreApplication::processEvents();
        else if (step == QStringLiteral("<clear>"))
            window.clear();
        else
            window.appendLine(step);
    }
    // Once the event loop ran, the view shows the lines by itself.
    if (steps.last() == QStringLiteral("<run>"))
        QCOMPARE(view->toPlainText(), expected);
    // log() is checked in every row, also when the last step was an append and the event loop has
    // not run since.
    QCOMPARE(window.log()->toPlainText(), expected);
    // Whatever the steps, the view ends scrolled down to its last line.
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
}

void TestLinkDialogs::logOpensAtTheStartOfItsLines_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("lines come while the window shows") << true;
    QTest::newRow("window opened on the lines") << false;
}

void TestLinkDialogs::logOpensAtTheStartOfItsLines()
{
    QFETCH(bool, shownFirst);
    TForm_LogInOut window(QString(), nullptr);
    if (shownFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Forty lines, each wider than the view, so both scroll bars get a range; %1 is i padded to
    // width 2 and %2 is i modulo 60 zero-padded to two digits, e.g. i = 7 gives " 7)" and "07".
    for (int i = 1; i <= 40; ++i)
        window.appendLine(QStringLiteral("%1) Neutral Point Width  :   120   gesendet : "
                                         "01.02.2026 10:00:%2.125 (Checksumme 4711)")
                              .arg(i, 2)
                              .arg(i % 60, 2, 10, QLatin1Char('0')));
    // Lets any queued appending reach the view before the row that shows the window only now.
    QCoreApplication::processEvents();
    if (!shownFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Activating the window and focusing the view come before the checks, so the start-of-line
    // position must hold after those too.
    window.activateWindow();
    QPlainTextEdit *view = window.log();
    view->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(view->horizontalScrollBar()->maximum() > 0); // the lines are wider than the view
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
}

void TestLinkDialogs::logWindowPlacement_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("centred");
    // Bottom and Maximized are absent, so the stored placement is incomplete and the window is
    // expected to be centred horizontally on its parent.
    QTest::newRow("a value missing") << QByteArray("Left=10\r\nTop=10\r\nRight=300\r\n") << true;
    // All edges lie far off any screen; only the check that the window ends up inside the
    // available area applies here.
    QTest::newRow("off the screen")
        << QByteArray("Left=-5000\r\nTop=-5000\r\nRight=-4700\r\nBottom=-4800\r\nMaximized=0\r\n")
        << false;
}

void TestLinkDialogs::logWindowPlacement()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, centred);
    TempFolder folder;
    const QString ini =
        folder.write(QStringLiteral("ZQ Tool.ini"), "[Form_LogInOut]\r\n" + section);
    // A shown parent at a fixed place gives the centring a reference to compare with.
    QWidget main;
    main.setGeometry(150, 60, 500, 420);
    main.show();
    TForm_LogInOut window(ini, &main);
    window.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(window.geometry()));
    if (centred)
        QVERIFY(qAbs(window.geometry().center().x() - main.frameGeometry().center().x()) <= 1);
}

void TestLinkDialogs::connectHintTurnsItselfOff()
{
    TProgramSettings settings;
    // The hint works on this settings object; each click on its box writes ShowConnectMessage.
    TForm_MessageConnect hint(settings, nullptr);
    hint.show();
    auto *box = hint.findChild<QCheckBox *>(QStringLiteral("CheckBox_DontShow"));
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("Do not show this message"));
    // Checking the box turns ShowConnectMessage off, the inverse of the box state.
    box->click();
    QVERIFY(!settings.ShowConnectMessage);
    hint.hide();
    // Shown again, the box says what the setting is, and a click turns it back on.
    Language::setLetter(QStringLiteral("D"));
    // The same dialog is shown again: it must re-read the setting into the box and take its texts
    // from the language D chosen just above.
    hint.show();
    QVERIFY(box->isChecked());
    QCOMPARE(hint.windowTitle(), QStringLiteral("Regler verbinden..."));
    box->click();
    QVERIFY(settings.ShowConnectMessage);
}

void TestLinkDialogs::portOverviewTellsWhy()
{
    // No settings file and no extra port source; watching is stopped before any device is
    // registered, and the test makes every change itself through RegisterDevice and Refresh.
    TCOMManager manager(QString(), PortSources{QString(), false});
    manager.StopWatching();
    VirtualController controller;
    QVERIFY(controller.Open());
    // The returned port number counts from 1, so its table row is n - 1.
    const int n = manager.RegisterDevice(controller.DevicePath());
    TForm_PortOverview overview(manager, nullptr);
    overview.show();
    QTableWidget *table = overview.table();
    // The table has one row per port number, 20 in all, with the path in column 1 and the status
    // in column 6.
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->item(n - 1, 1)->text(), controller.DevicePath());
    QCOMPARE(table->item(n - 1, 6)->text(), QStringLiteral("available"));

    // Closing the virtual controller unplugs its device; Refresh must bring the status column up
    // to date, and selecting the row fills Label_Reason with the explanation.
    controller.Close();
    overview.Refresh();
    table->selectRow(n - 1);
    QCOMPARE(table->item(n - 1, 6)->text(), QStringLiteral("not plugged in"));
    auto *reason = overview.findChild<QLabel *>(QStringLiteral("Label_Reason"));
    QVERIFY(reason->text().startsWith(QStringLiteral("The adapter with this number")));
}

void TestLinkDialogs::portOverviewAssignsAndClears_data()
{
    QTest::addColumn<QString>("device"); // "pty": the virtual controller's terminal
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("taken");
    // COM20 is the last number in the table, which makes the move below go down to 19 instead of
    // up.
    QTest::newRow("terminal to COM7") << "pty" << 7 << true;
    QTest::newRow("terminal to COM20") << "pty" << 20 << true;
    // A path that does not exist, a regular file in the temp folder and an empty text are each
    // refused and leave the number free.
    QTest::newRow("missing path") << "/dev/ttyUSB-not-there" << 3 << false;
    QTest::newRow("plain file") << "ZQ Tool.ini" << 3 << false;
    QTest::newRow("nothing typed") << "" << 3 << false;
}

// Any serial device, chosen or typed in, gets the port number chosen, kept in the settings
// file; a number is taken back just as easily. What is no serial device is refused with why.
void TestLinkDialogs::portOverviewAssignsAndClears()
{
    QFETCH(QString, device);
    QFETCH(int, number);
    QFETCH(bool, taken);
    TempFolder folder;
    // The settings file starts with only a Language section, so any port entry found later was
    // written by the assignment.
    const QString settings = folder.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\n");
    TCOMManager manager(settings, PortSources{QString(), false});
    manager.StopWatching();
    VirtualController controller;
    QVERIFY(controller.Open());
    // pty maps to the controller's device, absolute paths and the empty text are used as they are,
    // and any other name becomes a file in the temp folder, e.g. ZQ Tool.ini becomes the settings
    // file itself.
    const QString path = device == QLatin1String("pty")                ? controller.DevicePath()
                         : device.startsWith(u'/') || device.isEmpty() ? device
                                                                       : folder.file(device);
    TForm_PortOverview overview(manager, nullptr);
    QSignalSpy assigned(&overview, &TForm_PortOverview::portsAssigned);
    overview.show();
    // Selecting row number - 1 puts COM<number> in the number box, e.g. row 6 for COM7.
    overview.table()->selectRow(number - 1);
    QCOMPARE(overview.numberBox()->currentText(), QStringLiteral("COM%1").arg(number));
    overview.deviceBox()->setEditText(path);
    overview.findChild<QPushButton *>(QStringLiteral("Button_Assign"))->click();
    // portsAssigned is emitted once for an accepted assignment and not at all for a refusal.
    QCOMPARE(assigned.count(), taken ? 1 : 0);
    QCOMPARE(manager.HasPort(number), taken);
    QCOMPARE(manager.DevicePath(number), taken ? path : QString());
    auto *reason = overview.findChild<QLabel *>(QStringLiteral("Label_Reason"));
    if (!taken) {
        // The empty path asks the user to choose; any other refused path is called no serial
        // device.
        QVERIFY2(reason->text().contains(path.isEmpty() ? QStringLiteral("Please choose")
                                                        : QStringLiteral("is no serial device")),
                 qPrintable(reason->text()));
        return;
    }
    QCOMPARE(overview.table()->item(number - 1, 1)->text(), path);
    // Kept for the next start, where a new manager finds it under the same number.
    {
        // A second manager on the same settings file, scanning 20 ports, must find the device
        // under the number the first one stored.
        TCOMManager later(settings, PortSources{QString(), false});
        later.StopWatching();
        later.ScanPorts(20);
        QCOMPARE(later.DevicePath(number), path);
    }

    // Another number for the same device moves it there.
    const int other = number == 20 ? 19 : number + 1;
    // Index other - 1 is COM<other>, matching row number - 1 above.
    overview.numberBox()->setCurrentIndex(other - 1);
    overview.deviceBox()->setEditText(path);
    QVERIFY(overview.AssignChosen());
    QCOMPARE(manager.DevicePath(other), path);
    // The move frees the old number, so one device never holds two numbers.
    QVERIFY(manager.DevicePath(number).isEmpty());

    overview.table()->selectRow(other - 1);
    overview.findChild<QPushButton *>(QStringLiteral("Button_Clear"))->click();
    QVERIFY(!manager.HasPort(other));
    QVERIFY(manager.DevicePath(other).isEmpty());
    // Three signals in all: the first assignment, the move and the clear.
    QCOMPARE(assigned.count(), 3);
}

QTEST_MAIN(TestLinkDialogs)
#include "tst_linkdialogs.moc"
