#pragma once

#include <QDateTime>
#include <QString>

// LogDateTime is stored as local time text "yyyy-MM-dd HH:mm:ss": it orders and compares
// correctly as text, whatever the locale. Both are built here by hand, never by the locale.
QString LogDateTimeText(const QDateTime &localTime);

// The local date and time of a stored text; invalid when the text is not of that form.
QDateTime LogDateTimeFromText(const QString &text);
