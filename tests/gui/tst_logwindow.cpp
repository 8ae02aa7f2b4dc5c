/*
 * Tests the data log window TForm_QuorixLog and its column settings window against a log database
 * built afresh for each test in a TempFolder. init builds the database, a connection,
 * GlobalConfig, CurrentSetup, SetupFileCommands and the window in that order, and cleanup releases
 * them in the reverse order. FakeView records what the window asks of the main window and
 * FakeDialogs answers the save dialog, while ScriptedPrompt queues the answers to the window's
 * questions and records the questions asked. insert writes records with a chosen car name and
 * time, and the helpers click cells or read headers and the Car column through the grid's model.
 * The tests then check the grid, the stored settings, the current data and the database.
 */
#include "base/language.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/setupfilecommands.h"
#include "datalog/logrecords.h"
#include "datalog/logtablemodel.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "gui/datalog/quorixlogview.h"
#include "gui/datalog/tform_quorix_logsettings.h"
#include "gui/datalog/tform_quorixlog.h"
#include "model/logcolumns.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QModelIndex>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Index of the Car entry in the built column list; the grid shows it at 2 + 19 = 21, after the
// number and delete button columns.
constexpr int kColumnCar = 19;

// The main window as the data log window sees it.
class FakeView final : public QuorixLogView
{
public:
    // Counts the refreshes asked of the main window; applying a record is expected to cause
    // exactly one.
    void showAllData() override { ++ShowAllDataCalls; }
    void setReadFirmwareText(const QString &text) override { ReadFirmware = text; }

    int ShowAllDataCalls = 0;
    // Starts at 10.2 so a test can tell whether the window replaced it; applying is expected to
    // set ---.
    QString ReadFirmware = QStringLiteral("10.2");
};

// The save dialog of Save As: answers with SaveAsName (empty: cancelled).
class FakeDialogs final : public FileDialogs
{
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    SaveChoice saveFileName(const QString &, const QString &, const QString &, const QString &,
                            int fileType) override
    {
        // Counted so a test can check that Save As was offered only when no current file name was
        // set.
        ++SaveAsCalls;
        // The file type asked for comes back unchanged with the scripted name.
        return {SaveAsName, fileType};
    }

    QString SaveAsName;
    int SaveAsCalls = 0;
};

QStringList headers(const QTableView *grid)
{
    // Header texts of all model columns in model order, hidden ones included.
    QStringList texts;
    const QAbstractItemModel *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// The check cell of a column in the settings window.
QModelIndex checkCell(TForm_Quorix_LogSettings *settings, const QString &name)
{
    // Takes the row of the first exact match anywhere in the grid; an unknown name gives an
    // invalid index, whose check state reads as unchecked.
    const QList<QTableWidgetItem *> found = settings->grid()->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return {};
    return settings->grid()->model()->index(found.first()->row(),
                                            TForm_Quorix_LogSettings::kCheckColumn);
}

bool isChecked(const QModelIndex &cell)
{
    return cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void clickCell(QTableView *grid, const QModelIndex &cell)
{
    // Clicks the middle of the cell's visual rectangle, so the cell must be scrolled into view
    // first or the click lands outside the viewport.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

QStringList cars(const QTableView *grid)
{
    QStringList texts;
    const QAbstractItemModel *model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, TLogTableModel::FirstDataColumn + kColumnCar).data().toString();
    return texts;
}

} // namespace

class TestLogWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void textsFollowTheLanguageAtEveryShow_data();
    void textsFollowTheLanguageAtEveryShow();
    void cornerCaptionShowsWhole_data();
    void cornerCaptionShowsWhole();
    void failedWriteMarkShowsWhole();
    void showPressesTheStoredPeriod();
    void periodButtonStoresTimeRangeAndRefills();
    void hidingColumnsInTheSettingsWindowActsAtOnce();
    void showRestoresTheBuiltColumns();
    void draggingADataColumnMovesTheListEntry_data();
    void draggingADataColumnMovesTheListEntry();
    void deleteButtonDeletesItsRowAfterYes_data();
    void deleteButtonDeletesItsRowAfterYes();
    void deletingTheLastRowLeavesTheHeader();
    void deleteAllAfterYes_data();
    void deleteAllAfterYes();
    void applyShowsTheRecord_data();
    void applyShowsTheRecord();
    void applyAsksBeforeReplacingUnsavedData_data();
    void applyAsksBeforeReplacingUnsavedData();
    void applyWithoutARowDoesNothing();
    void searchFieldFiltersTheRows();
    void helpAsksForTheTopic();
    void unusableDatabaseGivesAnEmptyGridAndNoCommands_data();
    void unusableDatabaseGivesAnEmptyGridAndNoCommands();

private:
    qint64 insert(const QString &car, const QDateTime &when = QDateTime::currentDateTime());
    void showWindow();
    void selectRow(int row);
    void clickDeleteButton(int row);
    // A missing control gives null after a warning that names it, so the failure that follows can
    // be traced to the control.
    template <typename T> T *find(const char *name) const
    {
        T *child = m_window->findChild<T *>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    // Owned pieces are unique_ptrs so init can rebuild them for every test and cleanup can release
    // them in a set order.
    std::unique_ptr<TempFolder> m_folder;
    QString m_path;
    std::unique_ptr<TDbConnection> m_db;
    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<CurrentSetup> m_setup;
    // Held by value and reassigned in init, so every test starts with zero counts and the default
    // answers.
    FakeDialogs m_dialogs;
    FakeView m_view;
    SetupFileView m_fileView;
    std::unique_ptr<SetupFileCommands> m_files;
    // Points into m_setup and is valid only while m_setup lives.
    TObject_Quorix *m_data = nullptr;
    std::unique_ptr<TForm_QuorixLog> m_window;
};

void TestLogWindow::init()
{
    Language::setLetter(QStringLiteral("E"));
    m_folder = std::make_unique<TempFolder>();
    m_path = m_folder->file(QStringLiteral("DataQ2.db"));
    // Every test gets a new database file, so record ids and counts start over.
    QVERIFY(makeDatabase(m_path));
    m_db = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_db, m_path));
    m_config = std::make_unique<GlobalConfig>(m_folder->path(), QStringLiteral("1.0.0.0"));
    m_setup = std::make_unique<CurrentSetup>(*m_config);
    // The setup only points at the connection; m_db keeps owning it.
    m_setup->Log = m_db.get();
    // All data, so records inserted at any time show unless a test narrows the period.
    m_setup->Settings.TimeRange = LogAllData;
    m_data = &m_setup->data();
    m_data->Reset();
    m_dialogs = FakeDialogs();
    m_view = FakeView();
    m_files = std::make_unique<SetupFileCommands>(*m_setup, m_dialogs, m_fileView);
    // Built last, on the setup, file commands and fake view made above.
    m_window = std::make_unique<TForm_QuorixLog>(*m_setup, *m_files, m_view);
}

void TestLogWindow::cleanup()
{
    // The window goes before the file commands and setup it was built on, and the connection
    // before the folder that holds its file.
    m_window.reset();
    m_files.reset();
    m_setup.reset();
    m_config.reset();
    m_db.reset();
    m_folder.reset();
}

qint64 TestLogWindow::insert(const QString &car, const QDateTime &when)
{
    // The record has the given car with StartAmp 42 and FirmwareX10 100; the returned id is the
    // largest idQuorix after the write, or -1 if the write fails.
    TObject_Quorix written;
    written.Reset();
    written.AddInfo.Car = car;
    written.Fixed.StartAmp = 42;
    written.FirmwareX10 = 100;
    if (InsertLogRecord(written, *m_db, when) != DbDone)
        return -1;
    return queryValue(m_path, QStringLiteral("SELECT max(idQuorix) FROM tQuorix_Q2")).toLongLong();
}

void TestLogWindow::showWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestLogWindow::selectRow(int row)
{
    QTableView *grid = m_window->grid();
    // Column 3 is a data column, so the click selects the row without touching the delete buttons.
    const QRect cell = grid->visualRect(grid->model()->index(row, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestLogWindow::clickDeleteButton(int row)
{
    QTableView *grid = m_window->grid();
    const QRect cell = grid->visualRect(grid->model()->index(row, TLogTableModel::DeleteColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestLogWindow::textsFollowTheLanguageAtEveryShow_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German") << "D"
                            << QStringList{"Anzeige der in einen Regler gespeicherten Werte",
                                           "Zeitraum:",
                                           "Alle",
                                           "Heute erstellte Daten",
                                           "Alle Daten löschen",
                                           "Daten übernehmen",
                                           "Schließen",
                                           "Nr.",
                                           "Einstellungen Daten Log",
                                           "Schließen"};
    QTest::newRow("English") << "E"
                             << QStringList{"View of the data saved in speed controller",
                                            "Period:",
                                            "All",
                                            "Today created data",
                                            "Delete all data",
                                            "Apply Data",
                                            "Close",
                                            "No.",
                                            "Settings Data Log",
                                            "Close"};
}

void TestLogWindow::textsFollowTheLanguageAtEveryShow()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, texts);
    // Shown once in the other language first: the texts must follow the change.
    Language::setLetter(letter == "D" ? "E" : "D");
    showWindow();
    m_window->ShowSettings();
    m_window->settingsWindow()->close();
    m_window->close();
    Language::setLetter(letter);
    showWindow();
    m_window->ShowSettings();

    const QStringList shown{
        m_window->windowTitle(),
        find<QLabel>("Label_Period")->text(),
        find<QToolButton>("SpeedButton_All")->text(),
        find<QToolButton>("SpeedButton_Today")->toolTip(),
        find<QPushButton>("BitBtn_DeleteAll")->text(),
        find<QPushButton>("BitBtn_Apply")->text(),
        find<QPushButton>("BitBtn_Close")->text(),
        m_window->grid()->model()->headerData(0, Qt::Horizontal).toString(),
        m_window->settingsWindow()->windowTitle(),
        m_window->settingsWindow()->findChild<QPushButton *>("BitBtn_Close")->text(),
    };
    // The expected list keeps this order: title, period label, All, the Today tool tip, three
    // buttons, the corner caption, the settings title and its Close button.
    QCOMPARE(shown, texts);
    // The context menu item must carry the same text as BitBtn_Apply, texts.at(5).
    QCOMPARE(find<QAction>("MenuItem_Apply")->text(), texts.at(5));
}

void TestLogWindow::cornerCaptionShowsWhole_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("caption");
    QTest::newRow("German") << "D"
                            << "Nr.";
    QTest::newRow("English") << "E"
                             << "No.";
}

void TestLogWindow::cornerCaptionShowsWhole()
{
    QFETCH(QString, letter);
    QFETCH(QString, caption);
    Language::setLetter(letter);
    // One row whose number is a single digit, so the caption and not the numbers decides the width
    // needed.
    QVERIFY(insert(QStringLiteral("one row, a narrow number")) > 0);
    showWindow();
    QTableView *grid = m_window->grid();
    QCOMPARE(grid->model()->headerData(TLogTableModel::NumberColumn, Qt::Horizontal).toString(),
             caption);
    QHeaderView *header = grid->horizontalHeader();
    // Caption width plus the header margin on each side, e.g. a caption 20 pixels wide with a
    // margin of 4 needs 28.
    const int needed = header->fontMetrics().horizontalAdvance(caption) +
                       2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QVERIFY2(
        grid->verticalHeader()->width() >= needed,
        qPrintable(QStringLiteral("%1 < %2").arg(grid->verticalHeader()->width()).arg(needed)));
}

// A failed write's mark stands beside its row number at the window's own width, and its
// hint says what it means.
void TestLogWindow::failedWriteMarkShowsWhole()
{
    TObject_Quorix written;
    written.Reset();
    // The extra true in InsertLogRecord stores the record as a failed write.
    QCOMPARE(InsertLogRecord(written, *m_db, QDateTime::currentDateTime(), true), DbDone);
    showWindow();
    QTableView *grid = m_window->grid();
    const QString number = grid->model()->headerData(0, Qt::Vertical).toString();
    // The row number, a space and the mark U+2717.
    QCOMPARE(number, QStringLiteral("1 \u2717"));
    QVERIFY(grid->model()
                ->headerData(0, Qt::Vertical, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("This write failed")));
    QHeaderView *rows = grid->verticalHeader();
    const int needed = rows->fontMetrics().horizontalAdvance(number) +
                       2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    QVERIFY2(rows->width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(rows->width()).arg(needed)));
}

void TestLogWindow::showPressesTheStoredPeriod()
{
    // Month is down before any show.
    QVERIFY(find<QToolButton>("SpeedButton_Month")->isChecked());
    // Set before the first show, which is expected to press the matching button.
    m_setup->Settings.TimeRange = LogToday;
    showWindow();
    QVERIFY(find<QToolButton>("SpeedButton_Today")->isChecked());
    m_window->close();
    // A stored value outside 0 to 3 leaves the buttons as they are.
    m_setup->Settings.TimeRange = 7;
    showWindow();
    QVERIFY(find<QToolButton>("SpeedButton_Today")->isChecked());
    // The out-of-range value stays stored as it was, not replaced by a valid period.
    QCOMPARE(m_setup->Settings.TimeRange, 7);
}

void TestLogWindow::periodButtonStoresTimeRangeAndRefills()
{
    const QDateTime now = QDateTime::currentDateTime();
    // One second before midnight yesterday and midnight today, the two edges of the Today period.
    insert("yesterday", QDateTime(now.date().addDays(-1), QTime(23, 59, 59)));
    insert("today", QDateTime(now.date(), QTime(0, 0, 0)));
    showWindow();
    // Newest first.
    QCOMPARE(cars(m_window->grid()), (QStringList{"today", "yesterday"}));

    // Each period button stores its value in Settings.TimeRange and refills the grid at once.
    QTest::mouseClick(find<QToolButton>("SpeedButton_Today"), Qt::LeftButton);
    QCOMPARE(m_setup->Settings.TimeRange, int(LogToday));
    QCOMPARE(cars(m_window->grid()), QStringList{"today"});
    QTest::mouseClick(find<QToolButton>("SpeedButton_All"), Qt::LeftButton);
    QCOMPARE(m_setup->Settings.TimeRange, int(LogAllData));
    QCOMPARE(cars(m_window->grid()).size(), 2);
}

void TestLogWindow::hidingColumnsInTheSettingsWindowActsAtOnce()
{
    insert("car");
    showWindow();
    m_window->ShowSettings();
    TForm_Quorix_LogSettings *settings = m_window->settingsWindow();
    // One settings row per log column.
    QCOMPARE(settings->grid()->rowCount(), LogColumnCount);
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    // Each click on a check cell unticks it and takes the column out of the grid straight away,
    // without closing the settings window.
    for (const char *name : {"Turbo", "Car", "Reserved4"}) {
        const QModelIndex cell = checkCell(settings, QLatin1String(name));
        QVERIFY(isChecked(cell));
        settings->grid()->scrollTo(cell);
        clickCell(settings->grid(), cell);
        QVERIFY(!isChecked(cell));
    }
    QTableView *grid = m_window->grid();
    // 59 columns with nothing hidden, three fewer gives 56.
    QCOMPARE(grid->model()->columnCount(), 56);
    const QStringList shown = headers(grid);
    QVERIFY(!shown.contains("Turbo") && !shown.contains("Car") && !shown.contains("Reserved4"));
    // The list starts AMPLimit, Turbo, BrakeMin after the two fixed columns, so with Turbo gone
    // BrakeMin moves up to 3.
    QCOMPARE(shown.at(2), "AMPLimit");
    QCOMPARE(shown.at(3), "BrakeMin");
    // idQuorix stays last and hidden, at index 55 of 56.
    QCOMPARE(shown.last(), "idQuorix");
    QVERIFY(grid->isColumnHidden(55));
    QVERIFY(!grid->isColumnHidden(54));
    // The numbers stand in the row header, which does not scroll sideways.
    QVERIFY(grid->isColumnHidden(TLogTableModel::NumberColumn));
    QVERIFY(grid->verticalHeader()->isVisible());
    QCOMPARE(grid->model()->rowCount(), 1);

    // Showing one again brings it back at its place.
    const QModelIndex turbo = checkCell(settings, "Turbo");
    settings->grid()->scrollTo(turbo);
    clickCell(settings->grid(), turbo);
    // Turbo returns at index 3, between AMPLimit and BrakeMin, and the count goes back to 57.
    QCOMPARE(headers(grid).at(3), "Turbo");
    QCOMPARE(grid->model()->columnCount(), 57);
}

void TestLogWindow::showRestoresTheBuiltColumns()
{
    showWindow();
    // Car is hidden in the settings list directly, bypassing the settings window, and a refill
    // drops the count from 59 to 58.
    SetLogColumnVisible(m_setup->Settings.LogColumns, kColumnCar, false);
    m_window->FillLogGrid();
    QCOMPARE(m_window->grid()->model()->columnCount(), 58);
    m_window->close();
    // The next show is expected to bring back all 59 columns, with Car at 2 + 19 = 21 and its box
    // ticked again.
    showWindow();
    QCOMPARE(m_window->grid()->model()->columnCount(), 59);
    QCOMPARE(headers(m_window->grid()).at(2 + kColumnCar), "Car");
    m_window->ShowSettings();
    QVERIFY(isChecked(checkCell(m_window->settingsWindow(), "Car")));
}

void TestLogWindow::draggingADataColumnMovesTheListEntry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("firstNames"); // empty: the list stays as built
    // moveSection(2, 4) moves AMPLimit from position 2 to 4, so the list becomes Turbo, BrakeMin,
    // AMPLimit, BrakeMax.
    QTest::newRow("2 to 4") << 2 << 4 << QStringList{"Turbo", "BrakeMin", "AMPLimit", "BrakeMax"};
    QTest::newRow("4 to 2") << 4 << 2 << QStringList{"BrakeMin", "AMPLimit", "Turbo", "BrakeMax"};
    // Moves of or onto column 0 (numbers), 1 (delete buttons) or 58 (idQuorix) are undone and
    // leave the list as built.
    QTest::newRow("number column") << 0 << 3 << QStringList{};
    QTest::newRow("button column") << 1 << 5 << QStringList{};
    QTest::newRow("onto the number column") << 3 << 0 << QStringList{};
    QTest::newRow("onto the id column") << 3 << 58 << QStringList{};
}

void TestLogWindow::draggingADataColumnMovesTheListEntry()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, firstNames);
    insert("car");
    showWindow();
    // Watched to show that a move reorders the list without refilling the model.
    QSignalSpy refilled(m_window->model(), &QAbstractItemModel::modelReset);
    QHeaderView *header = m_window->grid()->horizontalHeader();
    header->moveSection(from, to);

    tLogDatArray built;
    BuildLogColumns(built);
    if (firstNames.isEmpty()) {
        QCOMPARE(m_setup->Settings.LogColumns, built);
        for (int logical = 0; logical < header->count(); ++logical)
            QCOMPARE(header->visualIndex(logical), logical);
    } else {
        QStringList names;
        for (int i = 0; i < firstNames.size(); ++i)
            names << m_setup->Settings.LogColumns.at(i).Name;
        QCOMPARE(names, firstNames);
        // After an accepted move the header keeps the dragged position until the next refill.
        QCOMPARE(header->visualIndex(from), to);
    }
    QCOMPARE(refilled.count(), 0);

    // A later refill lays the grid out in the list's order.
    m_window->FillLogGrid();
    for (int logical = 0; logical < header->count(); ++logical)
        QCOMPARE(header->visualIndex(logical), logical);
    if (!firstNames.isEmpty())
        QCOMPARE(headers(m_window->grid()).mid(2, 4), firstNames);
}

void TestLogWindow::deleteButtonDeletesItsRowAfterYes_data()
{
    QTest::addColumn<bool>("byKey"); // the Delete key on the selected row
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Row 1 of the newest-first grid is second, so Yes leaves third and first.
    QTest::newRow("Yes") << false << int(PromptButton::Yes) << QStringList{"third", "first"};
    QTest::newRow("Cancel") << false << int(PromptButton::Cancel)
                            << QStringList{"third", "second", "first"};
    QTest::newRow("Delete key, Yes")
        << true << int(PromptButton::Yes) << QStringList{"third", "first"};
}

void TestLogWindow::deleteButtonDeletesItsRowAfterYes()
{
    QFETCH(bool, byKey);
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    const QDateTime now = QDateTime::currentDateTime();
    // Seconds apart so newest first is always third, second, first.
    insert("first", now.addSecs(-3));
    insert("second", now.addSecs(-2));
    insert("third", now.addSecs(-1));
    showWindow();
    ScriptedPrompt prompt;
    prompt.answerWith(PromptButton(answer));
    if (byKey) {
        selectRow(1);
        QTest::keyClick(m_window->grid(), Qt::Key_Delete);
    } else {
        clickDeleteButton(1);
    }
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Do you really want to delete ths item?");
    // Only Yes and Cancel are offered.
    QCOMPARE(prompt.asked().first().buttons, PromptButton::Yes | PromptButton::Cancel);
    QCOMPARE(cars(m_window->grid()), left);
    // The database holds exactly the rows the grid still shows.
    QCOMPARE(queryValue(m_path, "SELECT count(*) FROM tQuorix_Q2").toInt(), left.size());
}

void TestLogWindow::deletingTheLastRowLeavesTheHeader()
{
    insert("only");
    showWindow();
    ScriptedPrompt prompt;
    prompt.answerWith(PromptButton::Yes);
    clickDeleteButton(0);
    QCOMPARE(m_window->grid()->model()->rowCount(), 0);
    // The columns and the header stay after the last row goes, and the commands that need rows are
    // disabled.
    QCOMPARE(m_window->grid()->model()->columnCount(), 59);
    QVERIFY(!m_window->grid()->horizontalHeader()->isHidden());
    QVERIFY(!find<QPushButton>("BitBtn_Apply")->isEnabled());
    QVERIFY(!find<QPushButton>("BitBtn_DeleteAll")->isEnabled());
}

void TestLogWindow::deleteAllAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("Yes") << int(PromptButton::Yes) << 0;
    QTest::newRow("Cancel") << int(PromptButton::Cancel) << 3;
}

void TestLogWindow::deleteAllAfterYes()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    insert("a");
    insert("b");
    // Outside the period shown, still deleted: the command deletes all data.
    insert("old", QDateTime::currentDateTime().addYears(-3));
    // Today shows only a and b.
    m_setup->Settings.TimeRange = LogToday;
    showWindow();
    ScriptedPrompt prompt;
    prompt.answerWith(PromptButton(answer));
    QTest::mouseClick(find<QPushButton>("BitBtn_DeleteAll"), Qt::LeftButton);
    QCOMPARE(prompt.lastText(), "Do you really want to delete all log data?");
    QCOMPARE(queryValue(m_path, "SELECT count(*) FROM tQuorix_Q2").toInt(), left);
    // On Cancel three records remain but the grid still shows the two of today; on Yes none
    // remain.
    QCOMPARE(m_window->grid()->model()->rowCount(), qMin(left, 2));
}

void TestLogWindow::applyShowsTheRecord_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("double click") << "double click";
}

void TestLogWindow::applyShowsTheRecord()
{
    QFETCH(QString, how);
    insert("older", QDateTime::currentDateTime().addSecs(-5));
    insert("applied");
    // A current file name is set so the test can check that applying clears it.
    m_setup->CurrentFileName = QStringLiteral("/tmp/some.qd2");
    showWindow();
    selectRow(0);
    ScriptedPrompt prompt;
    prompt.answerWith(PromptButton::Yes);
    if (how == "button") {
        QTest::mouseClick(find<QPushButton>("BitBtn_Apply"), Qt::LeftButton);
    } else if (how == "menu") {
        find<QAction>("MenuItem_Apply")->trigger();
    } else {
        QTableView *grid = m_window->grid();
        const QPoint at = grid->visualRect(grid->model()->index(0, 5)).center();
        // A double click is a press and release followed by the second press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Do you really want to apply selected data?");
    QCOMPARE(m_data->AddInfo.Car, "applied");
    QCOMPARE(m_data->Fixed.StartAmp, quint8(42));
    // The applied data are marked as coming from the data log, the main window refreshes once and
    // its firmware text becomes ---.
    QCOMPARE(int(m_data->Source), int(SourceDataLog));
    QCOMPARE(m_view.ShowAllDataCalls, 1);
    QCOMPARE(m_view.ReadFirmware, "---");
    QCOMPARE(m_setup->CurrentFileName, QString());
    // Applying closes the log window.
    QVERIFY(!m_window->isVisible());
}

void TestLogWindow::applyAsksBeforeReplacingUnsavedData_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("saveAsName"); // what the save dialog answers; empty: cancel
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("savedFile");    // the file that holds the unsaved data afterwards
    QTest::addColumn<bool>("editedAfterRead"); // else: changed against defaults
    // Prompt buttons are held as ints to fit the QList<int> column.
    const int yes = int(PromptButton::Yes), no = int(PromptButton::No),
              cancel = int(PromptButton::Cancel);
    QTest::newRow("apply question cancelled")
        << "x.qd2" << QList<int>{cancel} << "" << false << 1 << "" << false;
    QTest::newRow("save question cancelled")
        << "x.qd2" << QList<int>{yes, cancel} << "" << false << 2 << "" << false;
    QTest::newRow("not saved") << "x.qd2" << QList<int>{yes, no} << "" << true << 2 << "" << false;
    // With a current file, Yes to the save question writes that file; without one, Save As is
    // offered and its scripted name decides.
    QTest::newRow("saved to the file")
        << "x.qd2" << QList<int>{yes, yes} << "" << true << 2 << "x.qd2" << false;
    QTest::newRow("Save As cancelled")
        << "" << QList<int>{yes, yes} << "" << false << 2 << "" << false;
    QTest::newRow("Save As done") << "" << QList<int>{yes, yes} << "chosen.qd2" << true << 2
                                  << "chosen.qd2" << false;
    // Data read from the controller never differ from a reference of their own: what the
    // user changed in the window is what is unsaved.
    QTest::newRow("edited after a read, cancelled")
        << "x.qd2" << QList<int>{yes, cancel} << "" << false << 2 << "" << true;
    QTest::newRow("edited after a read, not saved")
        << "x.qd2" << QList<int>{yes, no} << "" << true << 2 << "" << true;
}

void TestLogWindow::applyAsksBeforeReplacingUnsavedData()
{
    QFETCH(QString, fileName);
    QFETCH(QList<int>, answers);
    QFETCH(QString, saveAsName);
    QFETCH(bool, applied);
    QFETCH(int, questions);
    QFETCH(QString, savedFile);
    QFETCH(bool, editedAfterRead);
    insert("from the log");
    // Source set to the controller, a snapshot taken and the edit tracking restarted before the
    // change, which is then recorded, so the change counts as an edit.
    if (editedAfterRead) {
        m_data->Source = SourceController;
        m_data->Snapshot();
        m_setup->Edits.restart(*m_data, true);
    }
    m_data->AddInfo.Car = QStringLiteral("unsaved");
    if (editedAfterRead)
        m_setup->Edits.record(*m_data);
    // An empty fileName means no current file, which leads to Save As.
    const QString file = fileName.isEmpty() ? QString() : m_folder->file(fileName);
    m_setup->CurrentFileName = file;
    m_dialogs.SaveAsName = saveAsName.isEmpty() ? QString() : m_folder->file(saveAsName);
    showWindow();
    selectRow(0);
    ScriptedPrompt prompt;
    for (int answer : answers)
        prompt.answerWith(PromptButton(answer));
    QTest::mouseClick(find<QPushButton>("BitBtn_Apply"), Qt::LeftButton);

    QCOMPARE(prompt.count(), questions);
    QCOMPARE(prompt.asked().first().text, "Do you really want to apply selected data?");
    if (questions > 1)
        QVERIFY(prompt.asked().at(1).text.startsWith("Save changes"));
    QCOMPARE(m_dialogs.SaveAsCalls,
             fileName.isEmpty() && answers.value(1) == int(PromptButton::Yes) ? 1 : 0);
    // Only the expected file exists afterwards; neither exists when nothing was saved.
    for (const QString &name : {QStringLiteral("x.qd2"), QStringLiteral("chosen.qd2")})
        QCOMPARE(QFile::exists(m_folder->file(name)), name == savedFile);
    QCOMPARE(m_data->AddInfo.Car, applied ? "from the log" : "unsaved");
    QCOMPARE(m_setup->CurrentFileName, applied ? QString() : file);
    QCOMPARE(m_view.ShowAllDataCalls, applied ? 1 : 0);
    QCOMPARE(m_view.ReadFirmware, applied ? "---" : "10.2");
    QCOMPARE(m_window->isVisible(), !applied);
    // Applied data are a new start: nothing edited, nothing to undo.
    QCOMPARE(m_setup->Edits.isEdited(), !applied && editedAfterRead);
    QCOMPARE(m_setup->Edits.canUndo(), !applied && editedAfterRead);
}

void TestLogWindow::applyWithoutARowDoesNothing()
{
    insert("car");
    showWindow();
    ScriptedPrompt prompt;
    // Apply stays disabled until a row is selected, and calling ApplySelected directly asks
    // nothing and shows nothing.
    QVERIFY(!find<QPushButton>("BitBtn_Apply")->isEnabled());
    m_window->ApplySelected();
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(m_view.ShowAllDataCalls, 0);
    selectRow(0);
    QVERIFY(find<QPushButton>("BitBtn_Apply")->isEnabled());
    QVERIFY(find<QAction>("MenuItem_Apply")->isEnabled());
}

void TestLogWindow::searchFieldFiltersTheRows()
{
    insert("Touring");
    insert("Buggy");
    showWindow();
    QLineEdit *search = find<QLineEdit>("Edit_Search");
    // TOUR finds Touring, so the match ignores case; Return applies the filter and an emptied
    // field shows all rows again.
    QTest::keyClicks(search, "TOUR");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(cars(m_window->grid()), QStringList{"Touring"});
    search->clear();
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(cars(m_window->grid()).size(), 2);
}

void TestLogWindow::helpAsksForTheTopic()
{
    showWindow();
    QSignalSpy help(m_window.get(), &TForm_QuorixLog::helpRequested);
    QTest::mouseClick(find<QPushButton>("BitBtn_Help"), Qt::LeftButton);
    QTest::keyClick(m_window->grid(), Qt::Key_F1);
    m_window->ShowSettings();
    QVERIFY(QTest::qWaitForWindowExposed(m_window->settingsWindow()));
    QTest::keyClick(m_window->settingsWindow()->grid(), Qt::Key_F1);
    // Three requests, from the Help button, F1 on the grid and F1 in the settings window, all with
    // the same topic.
    QCOMPARE(help.count(), 3);
    for (const QList<QVariant> &call : help)
        QCOMPARE(call.at(0).toString(), "Logdaten_anzeigen");
}

void TestLogWindow::unusableDatabaseGivesAnEmptyGridAndNoCommands_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a database") << "not a database";
    QTest::newRow("no log table") << "no log table";
}

void TestLogWindow::unusableDatabaseGivesAnEmptyGridAndNoCommands()
{
    QFETCH(QString, kind);
    // The window and connection are dropped before another database is opened in their place.
    m_window.reset();
    m_db.reset();
    const QString path = m_folder->file(QStringLiteral("other.db"));
    // For missing nothing is copied, so other.db does not exist when it is opened.
    if (kind == "not a database")
        QVERIFY(QFile::copy(ZQ_FIXTURES "/datalog/not_a_database.db", path));
    else if (kind == "no log table")
        QVERIFY(QFile::copy(m_path, path) && runSql(path, {"DROP TABLE tQuorix_Q2"}));
    // The prompt catches any question asked while opening and is cleared after, so only questions
    // from the window are counted.
    ScriptedPrompt prompt;
    m_db = std::make_unique<TDbConnection>();
    // The result is left unchecked, since opening is expected to fail for some of these kinds.
    OpenDatabase(*m_db, path);
    prompt.clear();
    m_setup->Log = m_db.get();
    m_window = std::make_unique<TForm_QuorixLog>(*m_setup, *m_files, m_view);
    showWindow();

    QCOMPARE(m_window->grid()->model()->rowCount(), 0);
    // Even without records the columns are built, AMPLimit first after the two fixed columns.
    QCOMPARE(headers(m_window->grid()).at(2), "AMPLimit");
    QVERIFY(!find<QPushButton>("BitBtn_Apply")->isEnabled());
    QVERIFY(!find<QAction>("MenuItem_Apply")->isEnabled());
    QVERIFY(!find<QPushButton>("BitBtn_DeleteAll")->isEnabled());
    QTest::mouseClick(find<QToolButton>("SpeedButton_Today"), Qt::LeftButton);
    m_window->ApplySelected();
    QCOMPARE(prompt.count(), 0);
    // Opening a missing file must not leave a new file behind.
    QCOMPARE(QFile::exists(path), kind != "missing");
}

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
