/*
 * Wraps a uniquely named Qt SQLite connection and the statement routines the data log uses.
 * DbExecute and DbOpenQuery bind values through execWith. When a statement fails, they store the
 * driver's error in LastError and run the test query to tell DbFailed from DbUnreachable.
 * DbAvailable gates both routines, but only DbOpenQuery clears it. The Field helpers turn null or
 * unreadable values into 0 or empty text.
 */
#include "datalog/nkr_database_fast.h"

#include "base/prompt.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kTestQuery = QStringLiteral("SELECT * FROM tTestOpenDB;");

QString nextConnectionName()
{
    // A process-wide atomic counter makes each name distinct, so several connections can be
    // registered with Qt at once.
    static QAtomicInt counter;
    return QStringLiteral("zq_datalog_%1").arg(counter.fetchAndAddRelaxed(1));
}

bool execWith(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // Without values the text runs directly; with values it is prepared and bound by position, one
    // value per '?' in order.
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Whether the database still answers after a statement failed.
bool answersTestQuery(TDbConnection &connection)
{
    QSqlQuery test(connection.database());
    test.setForwardOnly(true);
    return test.exec(kTestQuery);
}

} // namespace

TDbConnection::TDbConnection() : m_name(nextConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

TDbConnection::~TDbConnection()
{
    close();
    // The handle is released before removeDatabase, so this object no longer refers to the
    // connection being removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool TDbConnection::open(const QString &filePath)
{
    close();
    // The path is kept even when the file is missing, so filePath can name it in messages.
    m_filePath = filePath;
    if (!QFileInfo(filePath).isFile())
        return false;
    // A "file:" URI with mode=rw opens the file without ever creating it.
    const QString uri =
        QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toString(QUrl::FullyEncoded) +
        QStringLiteral("?mode=rw");
    m_db.setDatabaseName(uri);
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db.open()) {
        LastError = m_db.lastError();
        return false;
    }
    return true;
}

void TDbConnection::close()
{
    if (m_db.isOpen())
        m_db.close();
}

namespace NKR_Database_Fast {

bool DbIsConnected(const TDbConnection &connection)
{
    return connection.database().isValid() && connection.database().isOpen();
}

DbResult DbExecute(TDbConnection &connection, const QString &sql, const QVariantList &values,
                   const QString &errorText, bool showError)
{
    if (!connection.DbAvailable)
        return DbUnreachable;
    {
        QSqlQuery query(connection.database());
        if (execWith(query, sql, values))
            return DbDone;
        connection.LastError = query.lastError();
    }
    if (!answersTestQuery(connection))
        return DbUnreachable;
    if (showError)
        prompt().error(errorText);
    return DbFailed;
}

DbResult DbExecute(TDbConnection &connection, const QString &sql, const QString &errorText,
                   bool showError)
{
    return DbExecute(connection, sql, QVariantList(), errorText, showError);
}

DbResult DbOpenQuery(TDbConnection &connection, const QString &sql, QSqlQuery &query,
                     const QVariantList &values)
{
    query = QSqlQuery(connection.database());
    if (!connection.DbAvailable)
        return DbUnreachable;
    query.setForwardOnly(true);
    if (execWith(query, sql, values)) {
        // Moves onto the first row, so callers check isValid before reading.
        query.next();
        return DbDone;
    }
    connection.LastError = query.lastError();
    // A fresh query replaces the failed one, so the caller's query is not left holding the failed
    // statement.
    query = QSqlQuery(connection.database());
    if (answersTestQuery(connection))
        return DbFailed;
    connection.DbAvailable = false;
    return DbUnreachable;
}

int FieldAsInteger(const QVariant &value)
{
    return int(FieldAsInt64(value));
}

qint64 FieldAsInt64(const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : 0;
}

QString FieldAsText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace NKR_Database_Fast
