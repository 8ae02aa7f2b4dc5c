// Drive data history speed: the schema step that adds the history table to a data log of
// 100 000 written records, and 10 000 runs listed with their setup changes, as zqpyrant
// history does, and filled into the history window with its chart.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_history [runs, 10000 by default]
// With "--show" (and "--de" for German texts) the window stays open to look at.

#include "base/language.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/runhistory.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/runrecords.h"
#include "datalog/sqlscript.h"
#include "gui/history/tform_drivehistory.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace NKR_Database_Fast;

namespace {

// Returns an empty name and an empty SaveChoice for every file dialog request, so the history
// window can be built with no dialog on screen.
class NoDialogs final : public FileDialogs
{
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    SaveChoice saveFileName(const QString &, const QString &, const QString &, const QString &,
                            int) override
    {
        return {};
    }
};

bool exec(TDbConnection &db, const QString &sql)
{
    // Success means DbDone only; any other result makes the && chain in makeOldLog stop at that
    // statement.
    return DbExecute(db, sql, QString(), false) == DbDone;
}

// A log as version 1.0.0.1 left it, with rows written records.
bool makeOldLog(const QString &path, int rows)
{
    // Starts from the current schema, then drops the runs table and replaces the version row, so
    // the schema step has the history table to add.
    if (!CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false))
        return false;
    TDbConnection db;
    // Opened directly rather than through OpenDatabase, which would run the schema step here
    // instead of in the timed block in main; DbAvailable is set by hand before the statements run.
    if (!db.open(path))
        return false;
    db.DbAvailable = true;
    // The recursive CTE counts i from 1 to rows in one statement: for rows 3 it writes AMPLimit 1,
    // 2, 3 and Pinion 21, 22, 23.
    return exec(db, QStringLiteral("DROP TABLE tQuorix_Runs")) &&
           exec(db, QStringLiteral("DELETE FROM tDBVersion")) &&
           exec(db, QStringLiteral("INSERT INTO tDBVersion (Version, VersionCode) VALUES "
                                   "('1.0.0.1', 10000001)")) &&
           exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < %1) INSERT INTO tQuorix_Q2 (AMPLimit, Car, "
                                   "Motor, Pinion, LogDateTime) SELECT i % 200, 'Team A''s car', "
                                   "'13.5T', 20 + i % 5, '2026-06-13 12:00:00' FROM n")
                        .arg(rows));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Flags are removed wherever they stand, so the first remaining argument is the run count; a
    // text that is no number gives 0 runs.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool show = arguments.removeAll(QStringLiteral("--show")) > 0;
    Language::setLetter(arguments.removeAll(QStringLiteral("--de")) > 0 ? QStringLiteral("D")
                                                                        : QStringLiteral("E"));
    const int runs = arguments.isEmpty() ? 10000 : arguments.first().toInt();
    QTemporaryDir dir;

    const QString old = dir.filePath(QStringLiteral("old.db"));
    if (!makeOldLog(old, 100000))
        return 1;
    {
        QElapsedTimer timer;
        timer.start();
        TDbConnection db;
        const bool opened = OpenDatabase(db, old);
        std::printf("schema step on 100000 written records: %lld ms (%s)\n", timer.elapsed(),
                    opened ? "opened" : "failed");
    }

    const QString path = dir.filePath(QStringLiteral("DataQ2.db"));
    if (!CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false))
        return 1;
    TDbConnection db;
    if (!OpenDatabase(db, path))
        return 1;
    TObject_Quorix q;
    ControllerBlock::toData(ControllerBlock::fromData(q), q);
    // One transaction holds every RecordRun call of the loop and is committed after it.
    exec(db, QStringLiteral("BEGIN"));
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0, 0));
    for (int n = 0; n < runs; ++n) {
        // A new pinion every 50 runs, hotter and colder runs between.
        q.ParamTable.SetValue(ParamId::Pinion, quint16(18 + (n / 50) % 6));
        q.ParamTable.SetValue(ParamId::MaxMotorTemp, quint16(50 + n % 40));
        q.ParamTable.SetValue(ParamId::EEProm, quint16(n % 65536));
        q.ParamTable.SetValue(ParamId::DisCapacity, quint16(20000 + n % 20000));
        // Passes the changed values through the controller block form and back into q.
        ControllerBlock::toData(ControllerBlock::fromData(q), q);
        q.AddInfo.Car = n % 2 ? QStringLiteral("Buggy") : QStringLiteral("Truggy");
        q.AddInfo.Place = QStringLiteral("Hall 2");
        q.AddInfo.Motor = QStringLiteral("13.5T");
        // Runs lie 600 s apart, so run 3 is written 30 minutes after start.
        RecordRun(db, RunRecordOf(q, ControllerBlock::fromData(q)), start.addSecs(qint64(n) * 600));
    }
    exec(db, QStringLiteral("COMMIT"));

    QElapsedTimer timer;
    timer.start();
    const QList<RunListing> listing = RunHistory(db, {});
    const qint64 listMs = timer.elapsed();
    qsizetype changes = 0;
    for (const RunListing &entry : listing)
        changes += entry.changes.size();
    std::printf("%lld runs listed with %lld changes: %lld ms\n", qint64(listing.size()),
                qint64(changes), listMs);

    GlobalConfig config(dir.path() + QLatin1Char('/'), QStringLiteral("1.0.0.0"));
    CurrentSetup setup(config);
    // A plain pointer: db is declared before window in main, so it outlives the window that reads
    // through setup.
    setup.Log = &db;
    NoDialogs dialogs;
    TForm_DriveHistory window(setup, dialogs);
    timer.restart();
    window.Refill();
    std::printf("%lld runs listed and charted in the window: %lld ms\n",
                qint64(window.Runs().size()), timer.elapsed());
    // Without --show the printed figures are the whole result; with it, app.exec runs until the
    // window is closed.
    if (!show)
        return 0;
    window.show();
    return app.exec();
}
