/*
 * Formats and parses the fixed "yyyy-MM-dd HH:mm:ss" text of LogDateTime by hand in local time, so
 * parsing the formatted text gives back the same local time to the second.
 */
#include "datalog/logdatetime.h"

#include <QRegularExpression>

QString LogDateTimeText(const QDateTime &localTime)
{
    // Converted first so a UTC input is stored as local time; milliseconds are dropped.
    const QDateTime t = localTime.toLocalTime();
    const QDate d = t.date();
    const QTime h = t.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                             h.hour(), h.minute(), h.second());
}

QDateTime LogDateTimeFromText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDateTime();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern lets through values such as month 13 or hour 24; these fail here and give an
    // invalid result.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}
