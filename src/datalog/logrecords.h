#pragma once

#include "datalog/nkr_database_fast.h"

#include <QDateTime>

class TObject_Quorix;

// The data log records of tQuorix_Q2: one row per write to a controller, a failed one marked
// in WriteFailed. The
// operations work on the given data object and the main window's connection; while the
// database is unavailable they change nothing (deleting still says it failed).

// Appends the row for the current data of data, time-stamped with now (local time), marked
// as failed when the write did not complete. Values are bound, so texts are stored exactly
// as typed. A failure while the database answers shows "Error: SQl Update" once, with the
// database's reason and what became of the write; an unavailable database shows nothing.
DbResult InsertLogRecord(const TObject_Quorix &data, TDbConnection &connection,
                         const QDateTime &now = QDateTime::currentDateTime(),
                         bool writeFailed = false);

// The column that marks a row of a write that failed (1; 0 or null for a completed one).
inline constexpr char kWriteFailedColumn[] = "WriteFailed";

// Replaces the current data by the row with idQuorix = id, as data from the data log
// (Source 3; the reference is kept when it came from the controller). The row is read
// whole before anything changes: nothing happens for id 0 or below, a missing row or an
// unavailable database, and a row without a readable LogDateTime changes nothing after
// "Error : Data". Table columns the row lacks keep their initial values and are reported
// by one "Error : Data". True when the row was applied.
bool LoadLogRecord(TObject_Quorix &data, qint64 id, TDbConnection &connection);

// Deletes the row with idQuorix = id; nothing for id 0 or below. On failure one message,
// "Error : Delete Recordset!". True when the statement ran.
bool DeleteLogRecord(qint64 id, TDbConnection &connection);

// Deletes every row. On failure one message, "Error : Delete Data!". True when it ran.
bool DeleteAllLogRecords(TDbConnection &connection);
