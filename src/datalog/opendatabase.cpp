#include "datalog/opendatabase.h"

#include "base/language.h"
#include "base/prompt.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/runrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace NKR_Database_Fast;

namespace {

const QString kUpdateError = QStringLiteral("Error: SQl Update");

// SQLite's primary result code of a plain SQL error (unknown table, duplicate column).
constexpr int kSqliteError = 1;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

int primaryCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

void tellUnavailable(const TDbConnection &connection)
{
    const int code = primaryCode(connection.LastError);
    const bool locked = code == kSqliteBusy || code == kSqliteLocked;
    const QString reason =
        locked ? pickText(QStringLiteral("Sie wird von einem anderen Programm benutzt."),
                          QStringLiteral("It is in use by another program."))
               : pickText(QStringLiteral("Sie ist beschädigt oder keine Logdatenbank."),
                          QStringLiteral("It is damaged or not a log database."));
    QString detail = connection.LastError.databaseText();
    if (!detail.isEmpty())
        detail = QLatin1String(" (") + detail + QLatin1Char(')');
    prompt().error(pickText(QStringLiteral("Die Logdatenbank kann nicht geöffnet werden:\n"),
                            QStringLiteral("The log database cannot be opened:\n")) +
                   QDir::toNativeSeparators(connection.filePath()) + QLatin1Char('\n') + reason +
                   detail + QLatin1Char('\n') +
                   pickText(QStringLiteral("Die Logdaten sind nicht verfügbar."),
                            QStringLiteral("The data log is not available.")));
}

// Checks the whole file (a few milliseconds for a usual log, about a tenth of a second
// for a hundred thousand rows), which finds a file that is not a database, any damaged
// page and a lock held by another program before anything else is tried.
bool probe(TDbConnection &connection)
{
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
        connection.LastError = query.lastError();
        return false;
    }
    const QString verdict = query.value(0).toString();
    if (verdict == QLatin1String("ok"))
        return true;
    connection.LastError = QSqlError(QString(), verdict, QSqlError::StatementError,
                                     QStringLiteral("11")); // SQLITE_CORRUPT
    return false;
}

// Runs the statements of every version newer than the file's and the version row in one
// transaction. A statement that fails with a plain SQL error (the column exists already) is
// reported once and passed over; anything else undoes the whole upgrade.
void upgrade(TDbConnection &connection, qint64 fromVersionCode)
{
    if (DbExecute(connection, QStringLiteral("BEGIN IMMEDIATE"), kUpdateError, true) != DbDone)
        return;
    bool reported = false;
    // DbDone, or a plain SQL error when tolerated; a failure is reported only once.
    auto run = [&](const QString &sql, const QVariantList &values, bool tolerated) {
        const DbResult result = DbExecute(connection, sql, values, kUpdateError, !reported);
        reported = reported || result == DbFailed;
        return result == DbDone || (tolerated && result == DbFailed &&
                                    primaryCode(connection.LastError) == kSqliteError);
    };
    bool whole = true;
    for (const DbSchemaStep &step : DbSchemaSteps()) {
        if (step.versionCode <= fromVersionCode)
            continue;
        for (const QString &statement : step.statements)
            whole = whole && run(statement, {}, true);
    }
    whole = whole && run(QStringLiteral("INSERT into tDBVersion (Version, VersionCode) "
                                        "VAlUES (?, ?)"),
                         {DbSchemaSteps().last().version, kDbVersionCode}, false);
    whole = whole && run(QStringLiteral("COMMIT"), {}, false);
    if (!whole) {
        DbExecute(connection, QStringLiteral("ROLLBACK"), kUpdateError, false);
        if (!reported)
            prompt().error(kUpdateError);
    }
}

// By the effective user, who writes the records; a read-only file system counts as well.
bool mayWrite(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

TextPair DatabaseWriteProtection(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return {};
    TextPair why;
    if (!mayWrite(filePath))
        why = {QStringLiteral("Die Datei selbst darf nicht geschrieben werden."),
               QStringLiteral("The file itself may not be written.")};
    else if (!mayWrite(info.absolutePath()))
        why = {QStringLiteral("Ihr Ordner darf nicht beschrieben werden; die Datenbank legt dort "
                              "beim Schreiben ihr Journal an."),
               QStringLiteral("Its folder may not be written, and the database keeps its "
                              "journal there while it writes.")};
    else
        return {};
    const QString file = QLatin1Char('"') + QDir::toNativeSeparators(filePath) + QLatin1Char('"');
    return {QStringLiteral("Die Logdatenbank ") + file +
                QStringLiteral(" ist schreibgeschützt.\n") + why.german +
                QStringLiteral("\nSchreibvorgänge zum Regler werden nicht im Datenlog "
                               "festgehalten."),
            QStringLiteral("The log database ") + file + QStringLiteral(" is write protected.\n") +
                why.english +
                QStringLiteral("\nWrites to the controller will not be recorded in the data "
                               "log.")};
}

const QList<DbSchemaStep> &DbSchemaSteps()
{
    static const QList<DbSchemaStep> steps = [] {
        QStringList oldLog;
        for (const char *column :
             {"Reserved1", "Softbrake", "FullThrottle", "NeutralPoint", "FullBrakePoint",
              "NeutralPointWidth", "ControllerMode", "VoltageCutOff", "PWMStartNoSensor",
              "LimStartNoSensor", "ProgramNumber", "AktiveDiodeMode", "SwitchStartMode",
              "DelayTimeComp", "AktiveDiodeMaxDiff", "AktiveDiodeMaxTime", "AktiveDiodeMinTime",
              "DeadTimeFets"})
            oldLog << QStringLiteral("Alter TABLE tQuorix ADD ") + QLatin1String(column) +
                          QStringLiteral(" integer");
        return QList<DbSchemaStep>{
            {QStringLiteral("1.0.0.0"), 10000000, oldLog},
            // A write that failed is logged too, marked so that it cannot be taken for a
            // setup the controller holds.
            {QStringLiteral("1.0.0.1"),
             10000001,
             {QStringLiteral("Alter TABLE tQuorix_Q2 ADD WriteFailed integer")}},
            // The drive data history gets a table of its own: the write log and its
            // readers stay as they are, and older programs open the file as before.
            {QStringLiteral("1.0.0.2"), 10000002, RunTableStatements()},
        };
    }();
    return steps;
}

bool OpenDatabase(TDbConnection &connection, const QString &filePath)
{
    if (connection.DbOpened)
        return false;
    if (!QFileInfo(filePath).isFile()) {
        connection.DbAvailable = false;
        return false;
    }
    connection.open(filePath);
    connection.DbAvailable = DbIsConnected(connection) && probe(connection);
    if (!connection.DbAvailable) {
        tellUnavailable(connection);
        connection.close();
        return false;
    }
    connection.DbOpened = true;

    qint64 versionCode = 0;
    {
        QSqlQuery query;
        const DbResult result = DbOpenQuery(
            connection,
            QStringLiteral("Select VersionCode FROM tDBVersion ORDER BY idDBVersion desc"), query);
        if (result == DbUnreachable) {
            // Neither the version table nor the test table answers: not our database.
            tellUnavailable(connection);
            return false;
        }
        if (result != DbDone)
            return true;
        // No row at all counts as the oldest version, like a null version code.
        if (query.isValid())
            versionCode = FieldAsInt64(query.value(0));
    }
    // The upgrade cannot go in; whoever writes says so once, in DatabaseWriteProtection's words.
    if (versionCode < kDbVersionCode && DatabaseWriteProtection(filePath).english.isEmpty())
        upgrade(connection, versionCode);
    return true;
}
