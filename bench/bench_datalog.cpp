// Data log speed: inserting records one by one as the program does after each write, and
// the data log window's query of all rows, newest first, for 10 000 and 100 000 rows.
// Run by hand: build/bench/bench_datalog [number of single inserts, 10000 by default]

#include "datalog/logdatetime.h"
#include "datalog/logquery.h"
#include "datalog/logrecords.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/sqlscript.h"
#include "model/tobject_quorix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace NKR_Database_Fast;

namespace {

// Data as after a write, a little different for each record.
void vary(TObject_Quorix &q, int n)
{
    q.Fixed.StartAmp = quint8(n % 200);
    q.Fixed.FullBrake = quint8(n % 100);
    q.Fixed.ABS = n % 2;
    q.AddInfo.Place = QStringLiteral("Halle 3");
    q.AddInfo.Car = QStringLiteral("Team A's car #%1").arg(n);
    q.AddInfo.Comment = QStringLiteral("Kommentar: Übersetzung 6.2; \"trocken\"");
    q.AddInfo.Motor = QStringLiteral("Motor 13.5T");
    q.ParamTable.SetValue(59, quint16(100 + n % 6400));
}

void timeQuery(TDbConnection &db, int timeRange, const char *label)
{
    QElapsedTimer timer;
    timer.start();
    const TLogRows rows = QueryLogRows(db, timeRange);
    const qint64 queryMs = timer.elapsed();
    // What a window shows first: the top 40 rows.
    qint64 chars = 0;
    for (int r = 0; r < qMin(40, rows.rowCount()); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            chars += rows.text(r, c).size();
    const qint64 firstScreenMs = timer.elapsed();
    // Every value of every row, as a window that sizes columns to all content would read.
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            chars += rows.text(r, c).size();
    std::printf("%-26s %7d rows: query %5lld ms, first screen %5lld ms, every value %6lld ms\n",
                label, rows.rowCount(), queryMs, firstScreenMs, timer.elapsed());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DataQ2.db"));
    QString error;
    if (!CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TDbConnection db;
    if (!OpenDatabase(db, path))
        return 1;
    TObject_Quorix data;
    data.Reset();
    // Rows every five minutes up to now, so each period finds some.
    const QDateTime now = QDateTime::currentDateTime();
    auto timeOf = [&](int n) { return now.addSecs(-qint64(100000 - n) * 300); };

    QElapsedTimer timer;
    timer.start();
    const int single =
        argc > 1 ? qBound(1, QString::fromLocal8Bit(argv[1]).toInt(), 100000) : 10000;
    for (int n = 0; n < single; ++n) {
        vary(data, n);
        if (InsertLogRecord(data, db, timeOf(n)) != DbDone)
            return 1;
    }
    const qint64 insertMs = timer.elapsed();
    std::printf("%-36s %7d rows %8lld ms (%.2f ms each)\n", "InsertLogRecord, one by one", single,
                insertMs, double(insertMs) / single);
    timeQuery(db, LogAllData, "all, newest first");

    timer.restart();
    DbExecute(db, QStringLiteral("BEGIN"), QString(), false);
    for (int n = single; n < 100000; ++n) {
        vary(data, n);
        InsertLogRecord(data, db, timeOf(n));
    }
    DbExecute(db, QStringLiteral("COMMIT"), QString(), false);
    std::printf("%-36s %7d rows %8lld ms\n", "InsertLogRecord in one transaction", 100000 - single,
                timer.elapsed());
    timeQuery(db, LogAllData, "all, newest first");
    timeQuery(db, LogLastYear, "last year");
    timeQuery(db, LogLastMonth, "last month");
    timeQuery(db, LogToday, "today");

    // Opening checks the whole file once per run.
    timer.restart();
    TDbConnection again;
    const bool opened = OpenDatabase(again, path);
    std::printf("%-36s %7d rows %8lld ms\n",
                opened ? "OpenDatabase with its file check" : "OpenDatabase FAILED", 100000,
                timer.elapsed());
    return 0;
}
