#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One column of the data log: its number, whether it is shown, and its database name
// (also the grid header and the settings key).
struct tLogDat
{
    qint32 Id = 0;
    bool Visible = true;
    QString Name;

    friend bool operator==(const tLogDat &, const tLogDat &) = default;
};

using tLogDatArray = QList<tLogDat>;

// Number of data log columns (ids 0 to 55).
inline constexpr int LogColumnCount = 56;

// Empties list and fills it with the 56 columns in number order, all visible.
void BuildLogColumns(tLogDatArray &list);
// The 56 columns in number order, all visible.
tLogDatArray BuiltLogColumns();

// Position of the column with this id, or -1.
int IndexOfLogColumn(const tLogDatArray &list, int id);
// Shows or hides the column with this id; an unknown id changes nothing.
void SetLogColumnVisible(tLogDatArray &list, int id, bool visible);
// Visible columns first, hidden ones after them, each group keeping its order.
void SortLogColumnsVisibleFirst(tLogDatArray &list);
// The grid's data column at grid position from was dragged to grid position to (data
// columns start at grid position 2): sorts visible first, then moves the entry. Positions
// outside the visible columns (number, button or id column) leave the list unchanged.
void MoveLogColumn(tLogDatArray &list, int from, int to);
