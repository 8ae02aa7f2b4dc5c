/*
 * Presents a list of RunListing as a flat table, one row per run in list order and a fixed set of
 * columns, with header texts in the current language. setRuns swaps the whole list inside a model
 * reset; retranslate tells attached views to fetch the language-dependent texts again.
 */
#include "gui/history/runtablemodel.h"

#include "base/language.h"

void RunTableModel::setRuns(QList<RunListing> runs)
{
    beginResetModel();
    m_runs = std::move(runs);
    endResetModel();
}

// The headers and the Changes column, whose text comes from SetupChangesText, are the texts that
// may change with the language; the other columns come straight from the run. With no rows
// index(0, ...) would be invalid, hence the test.
void RunTableModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_runs.isEmpty())
        Q_EMIT dataChanged(index(0, ChangesColumn), index(rowCount() - 1, ChangesColumn));
}

// A flat table: only the invisible root has rows, and any valid index has no children.
int RunTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_runs.size());
}

int RunTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RunTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes from before the last setRuns may point past the end and yield nothing.
    if (!index.isValid() || index.row() >= m_runs.size())
        return {};
    // Only the number column is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Display and tooltip give the same text, so a clipped cell can be read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const RunListing &entry = m_runs.at(index.row());
    switch (index.column()) {
    case NumberColumn:
        // Numbered from the row, not stored: the third row shows 3, whatever run it holds.
        return index.row() + 1;
    case DateColumn:
        return entry.run.when;
    case CarColumn:
        return entry.run.car;
    case PlaceColumn:
        return entry.run.place;
    case MotorColumn:
        return entry.run.motor;
    case ChangesColumn:
        return SetupChangesText(entry.changes);
    default:
        return {};
    }
}

// Vertical headers and roles other than display are left to the base class.
QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return pickText(QStringLiteral("Nr."), QStringLiteral("No."));
    case DateColumn:
        return pickText(QStringLiteral("Datum"), QStringLiteral("Date"));
    case CarColumn:
        return pickText(QStringLiteral("Fahrzeug"), QStringLiteral("Car"));
    case PlaceColumn:
        return pickText(QStringLiteral("Ort"), QStringLiteral("Place"));
    case MotorColumn:
        return QStringLiteral("Motor");
    case ChangesColumn:
        // Short: the detail line below says against which run.
        return pickText(QStringLiteral("Änderungen"), QStringLiteral("Changes"));
    default:
        return {};
    }
}
