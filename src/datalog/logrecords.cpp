/*
 * Writes, loads and deletes rows of the data log table tQuorix_Q2 for a TObject_Quorix.
 * kTableColumns pairs each table column with its parameter-table id. It drives both the INSERT
 * column list and the bound values, and also the loading of the table back, so the order of
 * columns and values stays the same. Database failures reach the user as prompt messages.
 * RowReader looks columns up by name, so a table lacking a column is detected instead of being
 * read by position.
 */
#include "datalog/logrecords.h"

#include "base/language.h"
#include "base/prompt.h"
#include "datalog/logdatetime.h"
#include "model/tobject_quorix.h"

#include <QSqlRecord>

#include <array>

using namespace NKR_Database_Fast;

namespace {

const QString kUpdateError = QStringLiteral("Error: SQl Update");

// The table entries of a row: column name = parameter key, with the parameter id.
struct TableColumn
{
    const char *name;
    int id;
};
// Its order fixes both the column order in the INSERT and the order of the table values bound
// after the texts.
constexpr std::array<TableColumn, 32> kTableColumns{{
    {"Reserved1", 37},        {"Softbrake", 20},      {"FullThrottle", 21},
    {"NeutralPoint", 22},     {"FullBrakePoint", 23}, {"NeutralPointWidth", 27},
    {"ControllerMode", 28},   {"VoltageCutOff", 26},  {"PWMStartNoSensor", 29},
    {"LimStartNoSensor", 24}, {"EffectNewBrake", 25}, {"Reserved2", 35},
    {"SwitchPointRPM", 36},   {"MaxTiming", 30},      {"FixTiming", 32},
    {"Timing2", 31},          {"Timing1", 33},        {"CutOffTempContr", 34},
    {"CutOffTempMotor", 42},  {"CurLimit_Temp", 54},  {"TimeToFull", 55},
    {"CorrectCurLimit", 56},  {"MaxCapacity", 59},    {"VoltageCorrect", 60},
    {"Telemetry", 62},        {"Poles", 63},          {"Pinion", 64},
    {"MainGear", 65},         {"TireDiam", 66},       {"InternGear", 67},
    {"OverallGear", 68},      {"Reserved4", 69},
}};

const QString &insertStatement()
{
    static const QString sql = []() -> QString {
        QString columns = QStringLiteral(
            "AMPLimit, Turbo, BrakeMin, BrakeMax, StartAMP, AutoBrake, Frequency, PowerCurve, "
            "Autogas, FullBrake, MaxReverse, Switch, ABS, RPMLimit, Reserved, Timing, Softgas, "
            "Armature, Location, Car, Comment, Barcode, Motor");
        for (const TableColumn &column : kTableColumns)
            columns += QStringLiteral(", ") + QLatin1String(column.name);
        columns += QStringLiteral(", LogDateTime, ") + QLatin1String(kWriteFailedColumn);
        QStringList marks;
        // 25 is the 23 named columns plus LogDateTime and the write-failed column: 57 placeholders
        // in all, matching the 18 numbers, 5 texts, 32 table values and 2 closing values that
        // InsertLogRecord binds.
        for (int i = 0; i < 25 + int(kTableColumns.size()); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO tQuorix_Q2 (") + columns + QStringLiteral(") Values (") +
               marks.join(QLatin1Char(',')) + QStringLiteral(");");
    }();
    return sql;
}

void tellDataError()
{
    prompt().inform(pickText(QStringLiteral("Fehler : Daten"), QStringLiteral("Error : Data")));
}

// One row of the log, read whole before it is applied.
class RowReader
{
public:
    // The query is held by reference, so a reader must not outlive it; the record is fetched once
    // for every name lookup.
    explicit RowReader(const QSqlQuery &query) : m_query(query), m_record(query.record()) {}

    bool has(const QString &name) const { return m_record.indexOf(name) >= 0; }
    QVariant value(const QString &name) const
    {
        const int i = m_record.indexOf(name);
        return i < 0 ? QVariant() : m_query.value(i);
    }
    quint8 byte(const char *name) const
    {
        // The cast keeps the low 8 bits: a stored 300 becomes 44.
        return quint8(FieldAsInteger(value(QLatin1String(name))));
    }
    QString text(const char *name) const { return FieldAsText(value(QLatin1String(name))); }

private:
    const QSqlQuery &m_query;
    QSqlRecord m_record;
};

} // namespace

DbResult InsertLogRecord(const TObject_Quorix &data, TDbConnection &connection,
                         const QDateTime &now, bool writeFailed)
{
    const TFixedParams &f = data.Fixed;
    const tAdd &a = data.AddInfo;
    // Numbers are bound as int: the driver would bind other integer types as text.
    QVariantList values;
    // The order must match the column list of insertStatement; Polzahl fills Armature.
    for (int v : std::initializer_list<int>{f.AmpLimit, f.Turbo, f.BrakeMin, f.BrakeMax, f.StartAmp,
                                            f.AutoBrake, f.Frequency, f.PowerCurve, f.Autogas,
                                            f.FullBrake, f.MaxReverse, f.Switch, f.ABS ? 1 : 0,
                                            f.RPMLimit, f.Reserved, f.Timing, f.Softgas, f.Polzahl})
        values << v;
    // An empty text is stored as an empty text, never as null.
    for (const QString *text : {&a.Place, &a.Car, &a.Comment, &a.BarCode, &a.Motor})
        values << (text->isNull() ? QStringLiteral("") : *text);
    for (const TableColumn &column : kTableColumns)
        values << int(data.ParamTable.GetValue(column.id));
    // The time is stored as local text, and writeFailed as 1 or 0.
    values << LogDateTimeText(now) << (writeFailed ? 1 : 0);
    const DbResult result = DbExecute(connection, insertStatement(), values, kUpdateError, false);
    // Only DbFailed produces a message here; the result is returned either way.
    if (result == DbFailed) {
        // A full disk or a read-only file: the user learns why, and what became of the write.
        const QString reason = connection.LastError.databaseText();
        prompt().error(
            kUpdateError + (reason.isEmpty() ? QString() : u'\n' + reason) + u'\n' +
            (writeFailed
                 ? pickText(QStringLiteral("Auch das Schreiben zum Regler ist "
                                           "fehlgeschlagen; der Versuch fehlt im Datenlog."),
                            QStringLiteral("The write to the controller failed as well; "
                                           "the attempt is missing from the data log."))
                 : pickText(QStringLiteral("Der Regler wurde beschrieben; dieses "
                                           "Schreiben fehlt im Datenlog."),
                            QStringLiteral("The controller was written; this write is "
                                           "missing from the data log."))));
    }
    return result;
}

bool LoadLogRecord(TObject_Quorix &data, qint64 id, TDbConnection &connection)
{
    // Ids of zero or below are refused without a query.
    if (id <= 0)
        return false;
    QSqlQuery query;
    // A query that opens but finds no row with that id also returns false, without a message.
    if (DbOpenQuery(connection, QStringLiteral("Select * FROM tQuorix_Q2 WHERE idQuorix=?"), query,
                    {id}) != DbDone ||
        !query.isValid())
        return false;
    const RowReader row(query);

    // Everything is read and checked first, so a bad row changes nothing.
    static const char *const fixedColumns[] = {
        "StartAMP",   "AMPLimit", "Turbo",      "BrakeMin", "BrakeMax",  "AutoBrake",
        "FullBrake",  "RPMLimit", "ABS",        "Armature", "Frequency", "Reserved",
        "MaxReverse", "Softgas",  "PowerCurve", "Autogas",  "Switch",    "Timing",
        "Car",        "Location", "Barcode",    "Comment",  "Motor"};
    // Every named column must exist; a missing one stops the load before anything in data changes.
    for (const char *name : fixedColumns) {
        if (!row.has(QLatin1String(name))) {
            tellDataError();
            return false;
        }
    }
    // A missing LogDateTime column reads as empty text, which does not parse and stops the load.
    const QDateTime fileDate = LogDateTimeFromText(row.text("LogDateTime"));
    if (!fileDate.isValid()) {
        tellDataError();
        return false;
    }

    // Built on a copy of the current values, so fields the row does not hold keep what data had.
    TFixedParams fixed = data.Fixed; // TimingWith, OnAfterUSB and Reserved1Copy stay
    fixed.StartAmp = row.byte("StartAMP");
    fixed.AmpLimit = row.byte("AMPLimit");
    fixed.Turbo = row.byte("Turbo");
    fixed.BrakeMin = row.byte("BrakeMin");
    fixed.BrakeMax = row.byte("BrakeMax");
    fixed.AutoBrake = row.byte("AutoBrake");
    fixed.FullBrake = row.byte("FullBrake");
    fixed.RPMLimit = row.byte("RPMLimit");
    fixed.ABS = FieldAsInteger(row.value(QStringLiteral("ABS"))) != 0;
    const int armature = FieldAsInteger(row.value(QStringLiteral("Armature")));
    // A stored 0 is read as 2.
    fixed.Polzahl = armature == 0 ? 2 : quint8(armature);
    fixed.Frequency = row.byte("Frequency");
    fixed.Reserved = row.byte("Reserved");
    fixed.MaxReverse = row.byte("MaxReverse");
    fixed.Softgas = row.byte("Softgas");
    fixed.PowerCurve = row.byte("PowerCurve");
    fixed.Autogas = row.byte("Autogas");
    fixed.Switch = row.byte("Switch");
    fixed.Timing = row.byte("Timing");

    tAdd add = data.AddInfo;
    add.FileDate = fileDate;
    add.Car = row.text("Car");
    add.Place = row.text("Location");
    add.BarCode = row.text("Barcode");
    add.Comment = row.text("Comment");
    add.Motor = row.text("Motor");

    // Applying cannot fail from here on.
    data.ParamTable.Build();
    bool columnMissing = false;
    for (const TableColumn &column : kTableColumns) {
        const QString name = QLatin1String(column.name);
        if (!row.has(name)) {
            columnMissing = true;
            continue;
        }
        const QVariant value = row.value(name);
        // Stored values are cut to 16 bits.
        if (!value.isNull())
            data.ParamTable.SetValue(column.id, quint16(FieldAsInteger(value)));
    }
    data.Fixed = fixed;
    data.AddInfo = add;
    data.Source = SourceDataLog;
    if (data.ReferenceSource != SourceController)
        data.Snapshot();
    // Unlike the named columns, missing table columns are reported only after the row has been
    // applied, and the load still returns true.
    if (columnMissing)
        tellDataError();
    return true;
}

bool DeleteLogRecord(qint64 id, TDbConnection &connection)
{
    if (id <= 0)
        return false;
    if (DbExecute(connection, QStringLiteral("Delete FROM tQuorix_Q2 WHERE idQuorix=?"), {id},
                  kUpdateError, false) == DbDone)
        return true;
    // Only a failed delete gets a message; an id with no row still counts as done if DbExecute
    // returns DbDone.
    prompt().inform(pickText(QStringLiteral("Fehler : Datensatz konnte nicht gelöscht werden!"),
                             QStringLiteral("Error : Delete Recordset!")));
    return false;
}

bool DeleteAllLogRecords(TDbConnection &connection)
{
    // No condition: every row of the data log is removed in one statement.
    if (DbExecute(connection, QStringLiteral("Delete FROM tQuorix_Q2"), kUpdateError, false) ==
        DbDone)
        return true;
    prompt().inform(pickText(QStringLiteral("Fehler : Daten konnte nicht gelöscht werden!"),
                             QStringLiteral("Error : Delete Data!")));
    return false;
}
