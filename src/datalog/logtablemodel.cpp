/*
 * Feeds the data log grid from one query result. fill runs the query for the visible columns plus
 * the failed-write mark and resets the model; the view then pulls further rows in batches through
 * canFetchMore and fetchMore. m_shownRows counts the rows handed out so far, and data, headerData,
 * writeFailed and idOfRow answer only for rows below it. A grid column maps onto the result by
 * subtracting FirstDataColumn, and the mark column sits just past the last data name.
 */
#include "datalog/logtablemodel.h"

#include "base/language.h"
#include "datalog/logrecords.h"

namespace {

// What the mark beside a row number means, and what the user can rely on.
QString failedWriteHint()
{
    // Shown as the tooltip of a failed row's number, both in the grid column and in the row
    // header.
    return pickText(QStringLiteral("\u2717: Dieses Schreiben ist fehlgeschlagen. Der Regler hat "
                                   "diese Einstellungen nicht (oder nur zum Teil)."),
                    QStringLiteral("\u2717: This write failed. The controller does not hold "
                                   "these settings (or only part of them)."));
}

} // namespace

TLogTableModel::TLogTableModel(TDbConnection *connection, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection)
{}

void TLogTableModel::fill(int timeRange, const tLogDatArray &columns, const QString &search,
                          const QDateTime &now)
{
    // Hidden columns are neither queried nor given a grid column, and the order of columns decides
    // the grid's order.
    QStringList names;
    for (const tLogDat &column : columns)
        if (column.Visible)
            names << column.Name;
    beginResetModel();
    m_names = names;
    // The failed-write mark is read with the row but shown in the number column.
    m_rows = m_connection
                 ? QueryLogRows(*m_connection, timeRange,
                                names + QStringList{QLatin1String(kWriteFailedColumn)}, search, now)
                 : TLogRows();
    // Only the first batch is handed out here: with 250 rows and a batch of 100, fill shows 100,
    // and two fetchMore calls then add 100 and 50.
    m_shownRows = qMin(kFetchRows, m_rows.rowCount());
    endResetModel();
}

void TLogTableModel::clear()
{
    // m_names stays, so columnCount and the horizontal headers are unchanged while the grid is
    // empty.
    beginResetModel();
    m_rows = TLogRows();
    m_shownRows = 0;
    endResetModel();
}

bool TLogTableModel::writeFailed(int row) const
{
    // The mark was queried as the column after the last data name, so its index is m_names.size().
    // Only the exact text 1 counts, so 0 or null read as a completed write.
    return row >= 0 && row < m_shownRows &&
           m_rows.text(row, int(m_names.size())) == QLatin1String("1");
}

qint64 TLogTableModel::idOfRow(int row) const
{
    return row >= 0 && row < m_shownRows ? m_rows.id(row) : -1;
}

void TLogTableModel::retranslate()
{
    // Only the number column's header text depends on the language; the delete header is empty and
    // the others are database names.
    Q_EMIT headerDataChanged(Qt::Horizontal, NumberColumn, NumberColumn);
}

int TLogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int TLogTableModel::columnCount(const QModelIndex &parent) const
{
    // Number, delete, one column per data name and the id: five visible names give eight columns,
    // 0 to 7.
    return parent.isValid() ? 0 : idColumn() + 1;
}

QVariant TLogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shownRows)
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == NumberColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                      : int(Qt::AlignCenter);
    // The delete column carries no value, only a tooltip and accessible text naming its action.
    if (column == DeleteColumn)
        return role == Qt::ToolTipRole || role == Qt::AccessibleTextRole
                   ? pickText(QStringLiteral("Eintrag löschen"), QStringLiteral("Delete item"))
                   : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (column == NumberColumn) {
        if (!writeFailed(index.row()))
            return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
        return role == Qt::DisplayRole
                   ? QVariant(QString::number(index.row() + 1) + QStringLiteral(" \u2717"))
                   : QVariant(failedWriteHint());
    }
    if (column == idColumn())
        return m_rows.id(index.row());
    // Grid column 2 holds the first data name, so the result column is the grid column minus
    // FirstDataColumn.
    const QString text = m_rows.text(index.row(), column - FirstDataColumn);
    // Long comments are cut by the column; the tip shows them whole.
    if (role == Qt::ToolTipRole && text.size() < 20)
        return {};
    return text;
}

QVariant TLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row number, for a view that shows it in its row header, with the mark of a
        // failed write and what the mark means.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (section < 0 || section >= m_shownRows)
            return {};
        if (role == Qt::DisplayRole)
            return writeFailed(section)
                       ? QVariant(QString::number(section + 1) + QStringLiteral(" \u2717"))
                       : QVariant(section + 1);
        if (role == Qt::ToolTipRole && writeFailed(section))
            return failedWriteHint();
        return {};
    }
    if (section < 0 || section > idColumn())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == NumberColumn)
        return pickText(QStringLiteral("Nr."), QStringLiteral("No."));
    if (section == DeleteColumn)
        return QString();
    if (section == idColumn())
        return QStringLiteral("idQuorix");
    return m_names.at(section - FirstDataColumn);
}

Qt::ItemFlags TLogTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TLogTableModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the top level fetches, and there is more while fewer rows are handed out than the query
    // holds.
    return !parent.isValid() && m_shownRows < m_rows.rowCount();
}

void TLogTableModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int more = qMin(kFetchRows, m_rows.rowCount() - m_shownRows);
    // With 100 rows shown and 250 in the query, this inserts rows 100 to 199 and leaves 50 for the
    // next call.
    beginInsertRows(QModelIndex(), m_shownRows, m_shownRows + more - 1);
    m_shownRows += more;
    endInsertRows();
}
