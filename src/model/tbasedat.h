#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One entry of the controller's parameter block: its descriptor and its value.
struct TBaseDat
{
    quint8 Id = 0;       // parameter id, unique in the table
    qint32 Number = 0;   // table position + 1; numbers the entry's read/write log lines
    qint32 Number2 = 0;  // table position + 2
    QString DisplayName; // exactly 20 characters, heads the entry's read/write log lines
    QString Key;         // settings file key
    quint8 Size = 1;     // block bytes taken: 1 or 2
    qint32 Min = 0;      // range the editor offers; the table itself never clamps
    qint32 Max = 0;
    qint32 Spare = 0;
    quint8 HighByte = 0; // the byte itself, or the high byte (first on the wire)
    quint8 LowByte = 0;  // the low byte of a two-byte entry, else 0
    quint16 Value = 0;   // the byte, or HighByte * 256 + LowByte
    bool Received = false;
    bool Spare2 = false;
    bool Writable = false; // only writable entries are sent to the controller

    friend bool operator==(const TBaseDat &, const TBaseDat &) = default;
};

using TBaseDatArray = QList<TBaseDat>;
