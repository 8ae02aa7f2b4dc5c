// Data log speed: inserting records one by one as the program does after each write, and
// the data log window's query of all rows, newest first, for 10 000 and 100 000 rows.
// Run by hand: build/bench/bench_datalog [number of single inserts, 10000 by default]

#include "datalog/logdatetime.h"
#include "datalog/logquery.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/sqlscript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

using namespace NKR_Database_Fast;

namespace {

QStringList logColumnNames(TDbConnection &db)
{
    QStringList names;
    const QSqlRecord record = db.database().record(QStringLiteral("tQuorix_Q2"));
    for (int i = 1; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// One record as the program inserts it: 51 numbers, five texts and the time.
QVariantList recordValues(int n, const QDateTime &time)
{
    QVariantList values;
    for (int c = 0; c < 18; ++c)
        values << (n + c) % 200;
    values << QStringLiteral("Halle 3") << QStringLiteral("Team A's car #%1").arg(n)
           << QStringLiteral("Kommentar: Übersetzung 6.2; \"trocken\"") << QString()
           << QStringLiteral("Motor 13.5T");
    for (int c = 0; c < 32; ++c)
        values << (n * 7 + c) % 1000;
    values << LogDateTimeText(time);
    return values;
}

QString insertSql(const QStringList &names)
{
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO tQuorix_Q2 (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

void timeQuery(TDbConnection &db, const QStringList &columns, int timeRange, const char *label)
{
    QElapsedTimer timer;
    timer.start();
    const TLogRows rows = QueryLogRows(db, timeRange, columns);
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
    const QStringList insertColumns = logColumnNames(db);
    const QString insert = insertSql(insertColumns);
    // The grid's columns: every log column (the order does not matter for the speed).
    const QStringList columns = insertColumns;

    // Rows every five minutes up to now, so each period finds some.
    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    const int single =
        argc > 1 ? qBound(1, QString::fromLocal8Bit(argv[1]).toInt(), 100000) : 10000;
    for (int n = 0; n < single; ++n)
        if (DbExecute(db, insert, recordValues(n, now.addSecs(-qint64(100000 - n) * 300)),
                      QString(), false) != DbDone)
            return 1;
    const qint64 insertMs = timer.elapsed();
    std::printf("%-36s %7d rows %8lld ms (%.2f ms each)\n", "insert one by one (own transaction)",
                single, insertMs, double(insertMs) / single);
    timeQuery(db, columns, LogAllData, "all, newest first");

    timer.restart();
    DbExecute(db, QStringLiteral("BEGIN"), QString(), false);
    for (int n = single; n < 100000; ++n)
        DbExecute(db, insert, recordValues(n, now.addSecs(-qint64(100000 - n) * 300)), QString(),
                  false);
    DbExecute(db, QStringLiteral("COMMIT"), QString(), false);
    std::printf("%-36s %7d rows %8lld ms\n", "bulk insert in one transaction", 100000 - single,
                timer.elapsed());
    timeQuery(db, columns, LogAllData, "all, newest first");
    timeQuery(db, columns, LogLastYear, "last year");
    timeQuery(db, columns, LogLastMonth, "last month");
    timeQuery(db, columns, LogToday, "today");
    return 0;
}
