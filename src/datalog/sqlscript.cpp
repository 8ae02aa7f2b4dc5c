#include "datalog/sqlscript.h"

#include "files/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name runs to its closing quote; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c)
                        ++j;
                    else
                        break;
                }
                ++j;
            }
            current += script.mid(i, qMin(j, n - 1) - i + 1);
            i = j;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Runs the statements on a new database file; false with the failing statement's error.
bool runScript(const QString &dbPath, const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("zq_script_") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (!db.open()) {
            ok = fail(error, db.lastError().text());
        } else {
            QSqlQuery query(db);
            ok = query.exec(QStringLiteral("BEGIN"));
            for (const QString &statement : statements) {
                if (!ok)
                    break;
                if (!query.exec(statement))
                    ok = fail(error,
                              statement.left(60) + QLatin1String(": ") + query.lastError().text());
            }
            if (ok && !query.exec(QStringLiteral("COMMIT")))
                ok = fail(error, query.lastError().text());
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool CreateDatabaseFromScript(const QString &scriptPath, const QString &dbPath, bool keepExisting,
                              QString *error)
{
    if (keepExisting && QFileInfo::exists(dbPath))
        return true;
    QByteArray bytes;
    if (!readSmallFile(scriptPath, bytes))
        return fail(error, QStringLiteral("cannot read ") + scriptPath);
    const QStringList statements = SplitSqlScript(QString::fromUtf8(bytes));

    const QString temp = dbPath + QStringLiteral(".new");
    QFile::remove(temp);
    if (!runScript(temp, statements, error)) {
        QFile::remove(temp);
        return false;
    }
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
