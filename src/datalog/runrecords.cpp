/*
 * Keeps the drive data history in tQuorix_Runs: one row per run, with the identifying texts, the
 * firmware, the drive values of RunDriveIds and the raw setup block. RunRecordOf builds a record
 * from the data object. RecordRun writes it unless the newest row already holds the same maxima
 * and counter. QueryRuns, PreviousRun and NewestRun read rows back through one select whose column
 * order recordOf depends on. blockValue reads single settings out of the stored block at offsets
 * that blockSlots derives from the parameter table.
 */
#include "datalog/runrecords.h"

#include "datalog/logdatetime.h"
#include "datalog/logquery.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QHash>
#include <QSqlRecord>

using namespace NKR_Database_Fast;

namespace {

const QString kRunTable = QStringLiteral("tQuorix_Runs");

// The maxima and the counter: equal in two reads means no run between them.
const QList<int> &sameRunIds()
{
    // Each id here must also be in RunDriveIds, because RecordRun looks up its column there by
    // index. The three current readings are left out, so a changed live value alone never makes a
    // new run.
    static const QList<int> ids{
        ParamId::MaxESCTemp, ParamId::MaxMotorTemp,  ParamId::MaxTempContr, ParamId::MaxTempMotor,
        ParamId::MaxCurrent, ParamId::AbsMaxCurrent, ParamId::DisCapacity,  ParamId::MaxRPM,
        ParamId::MaxVoltage, ParamId::EEProm};
    return ids;
}

// Where each table entry lies in the block: first byte and size, by id.
struct BlockSlot
{
    int position = -1;
    int size = 1;
};
const QHash<int, BlockSlot> &blockSlots()
{
    // Offsets are running sums of the entry sizes in table order: entries of size 1, 2 and 1 lie
    // at 0, 1 and 3.
    static const QHash<int, BlockSlot> slots = [] {
        const TObject_QuorixBaseDat layout;
        QHash<int, BlockSlot> map;
        int position = 0;
        for (const TBaseDat &entry : layout.Table) {
            map.insert(entry.Id, {position, entry.Size});
            position += entry.Size;
        }
        return map;
    }();
    return slots;
}

const QString &selectColumns()
{
    // This order fixes the indexes recordOf reads: 0 to 5 for the fixed fields, 6 onward for the
    // drive values, and SetupBlock last.
    static const QString columns = QStringLiteral("idRun, LogDateTime, Car, Location, Motor, "
                                                  "Firmware, ") +
                                   RunDriveColumns().join(QStringLiteral(", ")) +
                                   QStringLiteral(", SetupBlock");
    return columns;
}

TRunRecord recordOf(const QSqlQuery &query)
{
    TRunRecord run;
    run.id = FieldAsInt64(query.value(0));
    run.when = FieldAsText(query.value(1));
    run.car = FieldAsText(query.value(2));
    run.place = FieldAsText(query.value(3));
    run.motor = FieldAsText(query.value(4));
    run.firmwareX10 = FieldAsInteger(query.value(5));
    const int count = int(RunDriveIds().size());
    run.drive.reserve(count);
    for (int i = 0; i < count; ++i)
        run.drive << FieldAsInteger(query.value(6 + i));
    run.block = query.value(6 + count).toByteArray();
    return run;
}

// Conditions for car and search; values are appended in order.
void textConditions(const TRunFilter &filter, QStringList &conditions, QVariantList &values)
{
    // instr on lower() folds ASCII letters only; others are matched as typed.
    const QString car = filter.car.trimmed();
    // A filter that is empty after trimming adds no condition, and each '?' gets its value in the
    // order the conditions are written.
    if (!car.isEmpty()) {
        conditions << QStringLiteral("instr(lower(Car), lower(?)) > 0");
        values << car;
    }
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        conditions << QStringLiteral("(instr(lower(Car), lower(?)) > 0 OR "
                                     "instr(lower(Location), lower(?)) > 0 OR "
                                     "instr(lower(Motor), lower(?)) > 0)");
        // One search text fills three placeholders, so a row matches when its car, location or
        // motor contains it.
        values << search << search << search;
    }
}

QList<TRunRecord> select(TDbConnection &connection, const QStringList &conditions,
                         const QVariantList &values, const QString &order)
{
    QString sql =
        QStringLiteral("SELECT ") + selectColumns() + QStringLiteral(" FROM ") + kRunTable;
    // Every condition must hold. order is pasted in as SQL, which lets callers append LIMIT.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order;
    QList<TRunRecord> runs;
    QSqlQuery query;
    // Any result other than DbDone gives an empty list, the same as no matching rows.
    if (DbOpenQuery(connection, sql, query, values) != DbDone)
        return runs;
    for (; query.isValid(); query.next())
        runs << recordOf(query);
    return runs;
}

} // namespace

const QList<int> &RunDriveIds()
{
    static const QList<int> ids{
        ParamId::MaxESCTemp,   ParamId::MaxMotorTemp, ParamId::ActESCTemp, ParamId::ActMotorTemp,
        ParamId::MaxTempContr, ParamId::MaxTempMotor, ParamId::MaxCurrent, ParamId::AbsMaxCurrent,
        ParamId::DisCapacity,  ParamId::MaxRPM,       ParamId::ActVoltage, ParamId::MaxVoltage,
        ParamId::EEProm};
    return ids;
}

const QStringList &RunDriveColumns()
{
    // Each id's column is the Key of its entry in the parameter table, so the column names follow
    // the table's keys.
    static const QStringList names = [] {
        const TObject_QuorixBaseDat table;
        QStringList list;
        for (int id : RunDriveIds())
            list << table.Table.at(table.IndexOfId(id)).Key;
        return list;
    }();
    return names;
}

int TRunRecord::driveValue(int id) const
{
    const qsizetype i = RunDriveIds().indexOf(id);
    // 0 for an id outside RunDriveIds, or for a record with fewer drive values than ids.
    return i >= 0 && i < drive.size() ? drive.at(i) : 0;
}

int TRunRecord::blockValue(int id) const
{
    const auto slot = blockSlots().constFind(id);
    // 0 for an id the table lacks, or for a block too short to hold the entry.
    if (slot == blockSlots().constEnd() || slot->position + slot->size > block.size())
        return 0;
    const int high = quint8(block.at(slot->position));
    // Two-byte entries are high byte first, so bytes 0x01 and 0x2C give 1 * 256 + 44 = 300; any
    // other size reads one byte.
    return slot->size == 2 ? high * 256 + quint8(block.at(slot->position + 1)) : high;
}

TRunRecord RunRecordOf(const TObject_Quorix &data, const QByteArray &block)
{
    // id and when stay empty; only rows read back from the database fill them.
    TRunRecord run;
    run.car = data.AddInfo.Car;
    run.place = data.AddInfo.Place;
    run.motor = data.AddInfo.Motor;
    run.firmwareX10 = data.FirmwareX10;
    for (int id : RunDriveIds())
        run.drive << int(data.ParamTable.GetValue(id));
    run.block = block;
    return run;
}

QStringList RunTableStatements()
{
    QString columns;
    for (const QString &name : RunDriveColumns())
        columns += QStringLiteral("    ") + name + QStringLiteral(" INTEGER,\n");
    // IF NOT EXISTS on both statements lets the step run on a file that already has the table or
    // its index.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS tQuorix_Runs (\n"
                           "    idRun INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                           "    LogDateTime TEXT,\n"
                           "    Car TEXT,\n"
                           "    Location TEXT,\n"
                           "    Motor TEXT,\n"
                           "    Firmware INTEGER,\n") +
                columns + QStringLiteral("    SetupBlock BLOB\n)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS ixQuorix_Runs_LogDateTime ON "
                           "tQuorix_Runs (LogDateTime)")};
}

RunRecording RecordRun(TDbConnection &connection, const TRunRecord &run, const QDateTime &now)
{
    if (!connection.DbAvailable)
        return RunRecording::Unavailable;
    {
        QStringList names;
        for (int id : sameRunIds())
            names << RunDriveColumns().at(RunDriveIds().indexOf(id));
        QSqlQuery query;
        const DbResult result =
            DbOpenQuery(connection,
                        QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM tQuorix_Runs ORDER BY idRun DESC LIMIT 1"),
                        query);
        if (result == DbUnreachable)
            return RunRecording::Unavailable;
        if (result == DbFailed)
            return RunRecording::Failed;
        // With no earlier row there is nothing to compare, so the run is written. A null or
        // differing column means a new run; only when all ten values match is nothing written.
        if (query.isValid()) {
            bool same = true;
            for (int i = 0; i < sameRunIds().size() && same; ++i)
                same = !query.value(i).isNull() &&
                       FieldAsInteger(query.value(i)) == run.driveValue(sameRunIds().at(i));
            if (same)
                return RunRecording::SameRun;
        }
    }
    QStringList marks;
    QVariantList values;
    // Null texts are stored as empty strings rather than NULL.
    values << LogDateTimeText(now) << (run.car.isNull() ? QStringLiteral("") : run.car)
           << (run.place.isNull() ? QStringLiteral("") : run.place)
           << (run.motor.isNull() ? QStringLiteral("") : run.motor) << run.firmwareX10;
    for (int id : RunDriveIds())
        values << run.driveValue(id);
    values << run.block;
    // One placeholder per value: 5 fixed values, 13 drive values and the block make 19, so the
    // marks always match the values.
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO tQuorix_Runs (LogDateTime, Car, Location, "
                                       "Motor, Firmware, ") +
                        RunDriveColumns().join(QStringLiteral(", ")) +
                        QStringLiteral(", SetupBlock) VALUES (") + marks.join(QLatin1Char(',')) +
                        QLatin1Char(')');
    // No message is shown; the caller learns of a failure only from the result.
    switch (DbExecute(connection, sql, values, QString(), false)) {
    case DbDone:
        return RunRecording::Recorded;
    case DbFailed:
        return RunRecording::Failed;
    case DbUnreachable:
        break;
    }
    return RunRecording::Unavailable;
}

QList<TRunRecord> QueryRuns(TDbConnection &connection, const TRunFilter &filter,
                            const QDateTime &now)
{
    QStringList conditions;
    QVariantList values;
    // The period comes from the local date of now, and a limited period bounds LogDateTime at both
    // ends.
    const TLogPeriod period = LogPeriod(filter.timeRange, now.toLocalTime().date());
    if (period.limited) {
        conditions << QStringLiteral("LogDateTime BETWEEN ? AND ?");
        values << period.start << period.end;
    }
    if (filter.since.isValid()) {
        conditions << QStringLiteral("LogDateTime >= ?");
        // since starts at midnight of that day, so the whole day's runs are included.
        values << LogDateTimeText(QDateTime(filter.since, QTime(0, 0, 0)));
    }
    textConditions(filter, conditions, values);
    return select(connection, conditions, values, QStringLiteral("LogDateTime, idRun"));
}

bool PreviousRun(TDbConnection &connection, const TRunRecord &run, const TRunFilter &filter,
                 TRunRecord &previous)
{
    // Finds the run just before the given one in QueryRuns' order: of two runs at the same time
    // with ids 7 and 9, the one before 9 is 7. Only the text filters apply.
    QStringList conditions{QStringLiteral("(LogDateTime < ? OR (LogDateTime = ? AND idRun < ?))")};
    QVariantList values{run.when, run.when, run.id};
    textConditions(filter, conditions, values);
    const QList<TRunRecord> runs = select(connection, conditions, values,
                                          QStringLiteral("LogDateTime DESC, idRun DESC LIMIT 1"));
    if (runs.isEmpty())
        return false;
    previous = runs.first();
    return true;
}

bool NewestRun(TDbConnection &connection, TRunRecord &newest)
{
    const QList<TRunRecord> runs =
        select(connection, {}, {}, QStringLiteral("LogDateTime DESC, idRun DESC LIMIT 1"));
    if (runs.isEmpty())
        return false;
    newest = runs.first();
    return true;
}

bool DeleteRun(TDbConnection &connection, qint64 id)
{
    // True only on DbDone; no message is shown either way.
    return DbExecute(connection, QStringLiteral("DELETE FROM tQuorix_Runs WHERE idRun = ?"), {id},
                     QString(), false) == DbDone;
}
