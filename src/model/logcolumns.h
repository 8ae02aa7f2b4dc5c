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
