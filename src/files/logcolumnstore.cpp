/*
 * Stores the log column list in a TMemINI section and reads it back. Loading first rebuilds the
 * default list, then takes one ColOrder token per column. Any missing, unknown, repeated or
 * unreadable id returns early and leaves the built list, so a stored order is used only when it is
 * complete.
 */
#include "files/logcolumnstore.h"

#include "files/memini.h"

#include <QStringList>

namespace {

const QString kColOrder = QStringLiteral("ColOrder");

} // namespace

void SaveLogColumns(const tLogDatArray &list, TMemINI &store, const QString &section)
{
    QStringList ids;
    ids.reserve(list.size());
    for (const tLogDat &column : list)
        ids << QString::number(column.Id);
    store.WriteString(section, kColOrder, ids.join(QLatin1Char('|')));
    for (const tLogDat &column : list)
        store.WriteBool(section, column.Name, column.Visible);
}

void LoadLogColumns(tLogDatArray &list, const TMemINI &store, const QString &section)
{
    BuildLogColumns(list);
    const QString order = store.ReadString(section, kColOrder, QString());

    tLogDatArray loaded;
    loaded.reserve(list.size());
    QList<bool> taken(list.size(), false);
    qsizetype start = 0;
    // Tokens beyond the list's size are never read.
    for (int position = 0; position < list.size(); ++position) {
        // The next token: up to the next "|", or after the last one the rest unless blank.
        QString token;
        const qsizetype bar = order.indexOf(QLatin1Char('|'), start);
        if (bar >= 0) {
            token = order.mid(start, bar - start);
            start = bar + 1;
        } else {
            token = order.mid(start);
            start = order.size();
            // An empty rest means the stored order ran out before every column had a position.
            if (token.trimmed().isEmpty())
                return;
        }
        qint32 id = -1;
        if (!MemIni::parseInteger(token, id))
            id = -1;
        const int index = IndexOfLogColumn(list, id);
        // A repeated id would show one column twice and lose another.
        if (index < 0 || taken[index])
            return;
        taken[index] = true;
        tLogDat column = list[index];
        column.Visible = store.ReadBool(section, column.Name, true);
        loaded.append(column);
    }
    list = loaded;
}
