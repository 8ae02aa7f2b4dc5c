#pragma once

#include "datalog/nkr_database_fast.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TObject_Quorix;

// The drive data history, table tQuorix_Runs: one row per run, kept from a trusted read of
// the controller with the drive data it reported and the block it held (the setup in
// force). The write log tQuorix_Q2 is not touched.

// The drive data columns in the order of TRunRecord::drive; each is named after the
// parameter-table key it holds (MaxESCTemp, ..., EEProm).
const QList<int> &RunDriveIds();
const QStringList &RunDriveColumns();

struct TRunRecord
{
    qint64 id = 0;
    QString when; // LogDateTime text, local "yyyy-MM-dd HH:mm:ss"
    QString car;
    QString place;
    QString motor;
    int firmwareX10 = 0;
    QList<int> drive; // raw table values, in RunDriveIds() order
    QByteArray block; // the 77 bytes as read

    // The raw value of a drive data id (0 for an id that is not one of them).
    int driveValue(int id) const;
    // The table value of any parameter id taken from the block (0 when the block lacks it).
    int blockValue(int id) const;
};

// The run of the data just read: texts from the additional data, drive data from the
// table, block: the bytes the controller sent. when stays empty.
TRunRecord RunRecordOf(const TObject_Quorix &data, const QByteArray &block);

// The statements that add the table to a database that lacks it (a schema step).
QStringList RunTableStatements();

enum class RunRecording
{
    Recorded,
    SameRun,    // the newest run has the same counter and maxima: the block was read again
    Failed,     // the statement failed; connection.LastError tells why
    Unavailable // no database
};

// Keeps the run, time-stamped with now, unless the newest run kept has the same EEPROM
// counter and the same maxima (the same block read twice with no run between). Shows
// nothing; the caller tells the user.
RunRecording RecordRun(TDbConnection &connection, const TRunRecord &run,
                       const QDateTime &now = QDateTime::currentDateTime());

// Which runs to list: a period of the data log window (TLogTimeRange), runs on or after a
// date, a car (contained, letter case aside) and a search over car, place and motor.
struct TRunFilter
{
    int timeRange = 0;
    QDate since;
    QString car;
    QString search;
};

// The runs that pass the filter, oldest first. An unavailable database or a missing table
// gives none.
QList<TRunRecord> QueryRuns(TDbConnection &connection, const TRunFilter &filter = {},
                            const QDateTime &now = QDateTime::currentDateTime());

// The run kept before the given one (by time, then id) that passes the car and search of
// filter (its period aside), for a comparison; false when there is none.
bool PreviousRun(TDbConnection &connection, const TRunRecord &run, const TRunFilter &filter,
                 TRunRecord &previous);

// The newest run kept (by time, then id); false when there is none.
bool NewestRun(TDbConnection &connection, TRunRecord &newest);

// Deletes one run; false when the statement failed.
bool DeleteRun(TDbConnection &connection, qint64 id);
