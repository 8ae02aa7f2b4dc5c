/*
 * Builds the data log view in three steps. LogPeriod turns the time range into LogDateTime text
 * bounds. QueryLogRows selects only the matching idQuorix keys, in display order, into a TLogRows.
 * TLogRows::value then reads the column values lazily through readPage, a page of kPageRows rows
 * at a time, caching the pages in the mutable m_pages so const readers can fill it. A search runs
 * in SQL with LIKE when it is pure ASCII and is compared in code otherwise.
 */
#include "datalog/logquery.h"

#include "datalog/logdatetime.h"
#include "datalog/nkr_database_fast.h"

#include <QSqlRecord>

using namespace NKR_Database_Fast;

TLogPeriod LogPeriod(int timeRange, const QDate &today)
{
    QDate first;
    switch (timeRange) {
    case LogLastYear:
        // addMonths moves to the last day of a shorter month: day 31 minus one month into a 30-day
        // month gives day 30.
        first = today.addMonths(-12);
        break;
    case LogLastMonth:
        first = today.addMonths(-1);
        break;
    case LogToday:
        first = today;
        break;
    // LogAllData and any value outside 1 to 3 give an unlimited period, so no date condition is
    // added.
    default:
        return {};
    }
    // The text form orders like the time, so BETWEEN on these strings works; 23:59:59 takes in the
    // whole of today.
    return {true, LogDateTimeText(QDateTime(first, QTime(0, 0, 0))),
            LogDateTimeText(QDateTime(today, QTime(23, 59, 59)))};
}

QString TLogRows::text(int row, int column) const
{
    return FieldAsText(value(row, column));
}

bool TLogRows::isNull(int row, int column) const
{
    return value(row, column).isNull();
}

const QVariant &TLogRows::value(int row, int column) const
{
    static const QVariant none;
    // Out-of-range cells return the shared null, so text gives empty and isNull gives true.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return none;
    const int page = row / kPageRows;
    auto it = m_pages.constFind(page);
    if (it == m_pages.constEnd()) {
        // Keep the memory bounded when someone walks through a huge log.
        if (m_pages.size() >= kCachedPages)
            m_pages.clear();
        it = m_pages.insert(page, readPage(page));
    }
    // With 56 columns, row 300 column 2 lies in page 1 at (300 % 256) × 56 + 2 = 2466.
    const qsizetype at = qsizetype(row % kPageRows) * columnCount() + column;
    return at < it->size() ? it->at(at) : none;
}

TLogRows::Page TLogRows::readPage(int page) const
{
    const int first = page * kPageRows;
    // The last page is shorter: with 600 rows, page 2 holds 600 − 512 = 88 rows.
    const int count = qMin(kPageRows, rowCount() - first);
    // Pre-filled with nulls, so rows deleted meanwhile and columns the table lacks stay null.
    Page values(qsizetype(count) * columnCount());
    if (!m_connection || count <= 0)
        return values;

    // Maps each id back to its position in the page, because IN returns the rows in no set order.
    QHash<qint64, int> rowOfId;
    QStringList marks;
    QVariantList ids;
    for (int r = 0; r < count; ++r) {
        rowOfId.insert(m_ids.at(first + r), r);
        marks << QStringLiteral("?");
        ids << m_ids.at(first + r);
    }
    QSqlQuery query;
    if (DbOpenQuery(*m_connection,
                    QStringLiteral("SELECT * FROM tQuorix_Q2 WHERE idQuorix IN (") +
                        marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                    query, ids) != DbDone)
        return values;

    const QSqlRecord record = query.record();
    // QSqlRecord::indexOf ignores letter case, so the given names match the table's columns
    // regardless of case.
    const int idSource = record.indexOf(QStringLiteral("idQuorix"));
    QList<int> sources;
    for (const QString &name : m_columns)
        sources << record.indexOf(name);
    // isValid is tested before the first next(), so values are read only when the opened query
    // already stands on a row.
    for (; query.isValid(); query.next()) {
        const auto r = rowOfId.constFind(FieldAsInt64(query.value(idSource)));
        if (r == rowOfId.constEnd())
            continue;
        for (int c = 0; c < sources.size(); ++c)
            if (sources.at(c) >= 0)
                values[qsizetype(*r) * columnCount() + c] = query.value(sources.at(c));
    }
    return values;
}

TLogRows QueryLogRows(TDbConnection &connection, int timeRange, const QStringList &columns,
                      const QDateTime &now)
{
    return QueryLogRows(connection, timeRange, columns, QString(), now);
}

TLogRows QueryLogRows(TDbConnection &connection, int timeRange, const QStringList &columns,
                      const QString &search, const QDateTime &now)
{
    TLogRows rows;
    rows.m_connection = &connection;
    rows.m_columns = columns;

    const QString needle = search.trimmed();
    // The period is taken from today's local date, matching the local time in LogDateTime.
    const TLogPeriod period = LogPeriod(timeRange, now.toLocalTime().date());
    QStringList conditions;
    QVariantList values;
    if (period.limited) {
        conditions << QStringLiteral("LogDateTime BETWEEN ? AND ?");
        values << period.start << period.end;
    }
    // SQLite's LIKE folds the case of ASCII letters only, so a search with other letters
    // ("übersetzung" for "Übersetzung") reads the four texts and compares them here.
    bool asciiNeedle = true;
    // One character at or above 128 sends the whole search to the in-code comparison.
    for (const QChar c : needle)
        asciiNeedle = asciiNeedle && c.unicode() < 128;
    const bool compareHere = !needle.isEmpty() && !asciiNeedle;
    if (!needle.isEmpty() && asciiNeedle) {
        QString escaped = needle;
        // The backslash is escaped first so the escapes added for % and _ are not doubled: 5%_a\b
        // becomes 5\%\_a\\b.
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        const QString pattern = QLatin1Char('%') + escaped + QLatin1Char('%');
        conditions << QStringLiteral("(Car LIKE ? ESCAPE '\\' OR Location LIKE ? ESCAPE '\\' OR "
                                     "Motor LIKE ? ESCAPE '\\' OR Comment LIKE ? ESCAPE '\\')");
        values << pattern << pattern << pattern << pattern;
    }
    // The in-code comparison needs the four texts at positions 1 to 4, which the matches lambda
    // reads.
    QString sql = compareHere ? QStringLiteral("Select idQuorix, Car, Location, Motor, Comment "
                                               "FROM tQuorix_Q2 ")
                              : QStringLiteral("Select idQuorix FROM tQuorix_Q2 ");
    if (!conditions.isEmpty())
        sql +=
            QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    // idQuorix breaks ties within one second, so the order is stable.
    sql += QStringLiteral("ORDER BY LogDateTime DESC, idQuorix DESC");
    QSqlQuery query;
    if (DbOpenQuery(connection, sql, query, values) != DbDone)
        return rows;
    const auto matches = [&] {
        for (int i = 1; i <= 4; ++i)
            if (FieldAsText(query.value(i)).contains(needle, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // A failed query has already returned rows with no ids; here only rows that match are kept.
    for (; query.isValid(); query.next())
        if (!compareHere || matches())
            rows.m_ids.append(FieldAsInt64(query.value(0)));
    return rows;
}

QStringList LogColumnNamesById(const tLogDatArray &columns)
{
    // Sized to LogColumnCount with empty names; Ids out of range are skipped, and a repeated Id
    // keeps the last name.
    QStringList names(LogColumnCount);
    for (const tLogDat &column : columns)
        if (column.Id >= 0 && column.Id < LogColumnCount)
            names[column.Id] = column.Name;
    return names;
}

TLogRows QueryLogRows(TDbConnection &connection, int timeRange, const QDateTime &now)
{
    // Built once on first use and shared by every later call.
    static const QStringList names = [] {
        tLogDatArray columns;
        BuildLogColumns(columns);
        return LogColumnNamesById(columns);
    }();
    return QueryLogRows(connection, timeRange, names, now);
}
