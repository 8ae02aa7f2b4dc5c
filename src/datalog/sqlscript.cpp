/*
 * Builds a SQLite database file from a SQL script. runScript runs the script in one transaction on
 * a file beside dbPath whose name ends in ".new". Only when every statement and the commit succeed
 * is the old dbPath removed and the new file renamed into its place.
 */
#include "datalog/sqlscript.h"

#include "files/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool exec(sqlite3 *db, const char *sql, QString *error)
{
    char *message = nullptr;
    // sqlite3_exec runs each statement in the text and stops at the first failure. message is
    // allocated by SQLite and may stay null, hence the fallback to sqlite3_errmsg.
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        fail(error, QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return ok;
}

// Runs the script on a new database file; false with SQLite's message. A run that stops
// part way leaves its transaction open, which closing rolls back.
bool runScript(const QString &dbPath, const QByteArray &script, QString *error)
{
    sqlite3 *db = nullptr;
    const bool ok =
        sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
            ? exec(db, "BEGIN", error) && exec(db, script.constData(), error) &&
                  exec(db, "COMMIT", error)
            : fail(error, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return ok;
}

} // namespace

bool CreateDatabaseFromScript(const QString &scriptPath, const QString &dbPath, bool keepExisting,
                              QString *error)
{
    if (keepExisting && QFileInfo::exists(dbPath))
        return true;
    QByteArray script;
    if (!readSmallFile(scriptPath, script))
        return fail(error, QStringLiteral("cannot read ") + scriptPath);

    const QString temp = dbPath + QStringLiteral(".new");
    QFile::remove(temp);
    if (!runScript(temp, script, error)) {
        QFile::remove(temp);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old database is removed first.
    if (QFile::exists(dbPath) && !QFile::remove(dbPath)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot replace ") + dbPath);
    }
    if (!QFile::rename(temp, dbPath)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot create ") + dbPath);
    }
    return true;
}
