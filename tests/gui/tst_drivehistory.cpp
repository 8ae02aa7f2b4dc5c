/*
 * Tests the drive-history window over a temporary database that holds two recorded controller
 * reads, one a day apart. `init` builds the folder, database, config and current setup anew for
 * each test, and `cleanup` tears them down again. One test follows the window's runs table and
 * change text through the accessibility tree in English and German, and checks that every visible
 * control has a name. The other exports CSV and a chart picture, then deletes a run after a
 * scripted Yes. File dialogs are answered by `FakeDialogs`, which shows nothing.
 */
#include "base/language.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/runhistory.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/runrecords.h"
#include "gui/history/tform_drivehistory.h"
#include "model/parameterid.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QChart>
#include <QFile>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

class FakeDialogs final : public FileDialogs
{
public:
    // Opening answers with an empty name, so no file is picked.
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    SaveChoice saveFileName(const QString &, const QString &, const QString &, const QString &,
                            int fileType) override
    {
        // Saving answers with `SaveName` and hands back the file type it was asked with.
        return {SaveName, fileType};
    }
    QString SaveName;
};

// A read of the controller: its block with these drive data and this pinion.
void keepRead(TDbConnection &log, int maxMotorTemp, int eeprom, int pinion, const QDateTime &when)
{
    // Builds a run of the three parameters named "Buggy". If RecordRun does not report Recorded,
    // QCOMPARE records a failure and returns from this helper only, so the caller's QVERIFYs still
    // follow.
    const TRunRecord run = runOfRead({{ParamId::MaxMotorTemp, maxMotorTemp},
                                      {ParamId::EEProm, eeprom},
                                      {ParamId::Pinion, pinion}},
                                     QStringLiteral("Buggy"));
    QCOMPARE(RecordRun(log, run, when), RunRecording::Recorded);
}

// Walks the accessibility tree for the first object with this role (and name, when given).
QAccessibleInterface *findAccessible(QAccessibleInterface *root, QAccessible::Role role,
                                     const QString &name, Qt::MatchFlag match = Qt::MatchExactly)
{
    if (!root)
        return nullptr;
    const QString text = root->text(QAccessible::Name);
    // With MatchContains a part of the name is enough. Any other flag, including the default,
    // needs the whole name to match.
    if (root->role() == role && (match == Qt::MatchContains ? text.contains(name) : text == name))
        return root;
    // Searches depth first, children in order, and returns the first match, so a name shared by
    // two objects finds the earlier one.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *found = findAccessible(root->child(i), role, name, match))
            return found;
    return nullptr;
}

// Controls the user works with that carry no name for a screen reader.
QStringList unnamedControls(QWidget *window)
{
    QStringList names;
    // Buttons, line edits, item views other than headers, and graphics views count as controls.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A table's header is read with its table, section by section.
        const bool control = qobject_cast<QAbstractButton *>(w) || w->inherits("QLineEdit") ||
                             (w->inherits("QAbstractItemView") && !w->inherits("QHeaderView")) ||
                             w->inherits("QGraphicsView");
        // Only controls visible as part of the window count. Each entry is the class name plus the
        // object name, so the failure message points at the widget.
        if (control && w->isVisibleTo(window) &&
            QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            names << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                         w->objectName();
    }
    return names;
}

} // namespace

class TestDriveHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listsRunsAndNamesTheChange_data();
    void listsRunsAndNamesTheChange();
    void deleteAndExport();

private:
    // `m_setup` keeps a reference to `m_config` and a pointer to `m_log`, and the database file
    // lives in `m_folder`. This is why `cleanup` resets them in that order.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<CurrentSetup> m_setup;
    std::unique_ptr<TDbConnection> m_log;
    FakeDialogs m_dialogs;
};

void TestDriveHistory::init()
{
    m_folder = std::make_unique<TempFolder>();
    const QString db = m_folder->file(QStringLiteral("DataQ2.db"));
    QVERIFY(makeDatabase(db));
    m_log = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_log, db));
    m_config = std::make_unique<GlobalConfig>(m_folder->path(), QStringLiteral("1.0.0.0"));
    m_setup = std::make_unique<CurrentSetup>(*m_config);
    m_setup->Log = m_log.get();
    // Yesterday's read has max motor temperature 60 and pinion 20, today's has 72 and pinion 21.
    // The tests expect the newest run to show "Pinion 20 → 21" and the figure 72.
    const QDateTime noon(QDate::currentDate(), QTime(12, 0, 0));
    keepRead(*m_log, 60, 10, 20, noon.addDays(-1));
    keepRead(*m_log, 72, 11, 21, noon);
}

void TestDriveHistory::cleanup()
{
    m_setup.reset();
    m_config.reset();
    m_log.reset();
    m_folder.reset();
}

void TestDriveHistory::listsRunsAndNamesTheChange_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("title");
    // Each row gives the language letter and the expected table name, change text and window title
    // in that language.
    QTest::newRow("English") << "E"
                             << "Runs"
                             << "Pinion 20 → 21"
                             << "Drive data history";
    QTest::newRow("German") << "D"
                            << "Läufe"
                            << "Ritzel 20 → 21"
                            << "Fahrdaten-Verlauf";
}

// The journey a screen reader takes: the table of runs, the newest selected, its change.
void TestDriveHistory::listsRunsAndNamesTheChange()
{
    QFETCH(QString, letter);
    QFETCH(QString, runs);
    QFETCH(QString, change);
    QFETCH(QString, title);
    Language::setLetter(letter);
    TForm_DriveHistory window(*m_setup, m_dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), title);

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&window);
    QAccessibleInterface *table = findAccessible(root, QAccessible::Table, runs);
    QVERIFY(table);
    QVERIFY(table->tableInterface());
    // One table row for each of the two recorded reads.
    QCOMPARE(table->tableInterface()->rowCount(), 2);
    QAccessibleInterface *details =
        findAccessible(root, QAccessible::StaticText, change, Qt::MatchContains);
    // On failure the message shows the detail text the window actually has.
    QVERIFY2(details, qPrintable(window.DetailText()));
    QVERIFY(details->text(QAccessible::Name).contains(QStringLiteral("72")));

    // The first run has nothing before it.
    window.SelectRun(0);
    QVERIFY(!window.DetailText().contains(change));
    QCOMPARE(window.chart()->series().size(), 3);
    const QStringList unnamed = unnamedControls(&window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestDriveHistory::deleteAndExport()
{
    Language::setLetter(QStringLiteral("E"));
    ScriptedPrompt prompt;
    TForm_DriveHistory window(*m_setup, m_dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString csv = m_folder->file(QStringLiteral("runs.csv"));
    QVERIFY(window.ExportCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Three line ends in the exported file for the two recorded runs.
    QCOMPARE(file.readAll().count('\n'), 3);
    const QString png = m_folder->file(QStringLiteral("chart.png"));
    QVERIFY(window.SaveChartPng(png));
    QVERIFY(QFile(png).size() > 0);

    // The delete is confirmed with Yes, and the newest run, selected on opening, goes. The
    // remaining run has no run before it, so the details say "First run".
    prompt.answerWith(PromptButton::Yes);
    window.DeleteSelectedRun();
    QCOMPARE(window.Runs().size(), 1);
    QVERIFY(window.DetailText().contains(QStringLiteral("First run")));
}

QTEST_MAIN(TestDriveHistory)
#include "tst_drivehistory.moc"
