#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/logcolumns.h"

class TDbConnection;

// The period of the data log window (program setting TimeRange).
enum TLogTimeRange : int
{
    LogAllData = 0,
    LogLastYear = 1,
    LogLastMonth = 2,
    LogToday = 3
};

// The LogDateTime texts that bound a period, both included; limited is false for all data
// (and for any value other than 1 to 3). Year and month count calendar months back from
// today at 0:00, a missing day giving the month's last day; the end is today 23:59:59.
struct TLogPeriod
{
    bool limited = false;
    QString start;
    QString end;
};
TLogPeriod LogPeriod(int timeRange, const QDate &today);

// The rows of the data log of one period, newest first. The query itself reads only the
// keys (a hundred thousand rows in a few milliseconds); the values are read in pages of
// kPageRows rows when a row is first asked for, so a window draws only what it shows.
// Columns are addressed by their number in the column list the query was given (the
// data log column Id). The rows read through the connection they were queried on, which
// must outlive them.
class TLogRows
{
public:
    static constexpr int kPageRows = 256;
    // Pages kept in memory at most (a few screens above and below what is shown).
    static constexpr int kCachedPages = 16;

    int rowCount() const { return int(m_ids.size()); }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList &columnNames() const { return m_columns; }

    // The row's idQuorix.
    qint64 id(int row) const { return m_ids.at(row); }
    // The value as the grid shows it: decimal text or the stored text; empty for a null, a
    // column the table lacks, a row deleted meanwhile, a row or column out of range, and
    // while the database is unavailable.
    QString text(int row, int column) const;
    bool isNull(int row, int column) const;

private:
    friend TLogRows QueryLogRows(TDbConnection &, int, const QStringList &, const QString &,
                                 const QDateTime &);
    using Page = QList<QVariant>; // kPageRows × columnCount values
    const QVariant &value(int row, int column) const;
    Page readPage(int page) const;

    TDbConnection *m_connection = nullptr;
    QStringList m_columns;
    QList<qint64> m_ids;
    mutable QHash<int, Page> m_pages;
};

// Runs the data log query of a period: the rows of tQuorix_Q2 whose LogDateTime lies in
// the period (all rows for LogAllData), newest first (the higher idQuorix first within
// the same second), with the named columns (matched without regard to case). An
// unavailable database or a failing query gives no rows and no message.
TLogRows QueryLogRows(TDbConnection &connection, int timeRange, const QStringList &columns,
                      const QDateTime &now = QDateTime::currentDateTime());

// The same, keeping only the rows whose Car, Location, Motor or Comment contains search
// (letter case aside, surrounding blanks ignored); a blank search keeps every row.
TLogRows QueryLogRows(TDbConnection &connection, int timeRange, const QStringList &columns,
                      const QString &search, const QDateTime &now = QDateTime::currentDateTime());

// The column names placed at their Id (the list the data log column Ids address); names
// of columns missing from the list stay empty.
QStringList LogColumnNamesById(const tLogDatArray &columns);

// The query with every data log column, addressed by its Id (0 to 55).
TLogRows QueryLogRows(TDbConnection &connection, int timeRange,
                      const QDateTime &now = QDateTime::currentDateTime());
