#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Result codes of DbExecute and DbOpenQuery.
enum DbResult : int
{
    DbDone = 1,        // executed
    DbFailed = 2,      // the statement failed, the database still answers the test query
    DbUnreachable = 3, // the database is unavailable or answers nothing
};

// The data log's connection to its SQLite file, with the state the routines below keep.
// It owns a uniquely named Qt SQL connection, closed and removed when it is destroyed.
class TDbConnection
{
public:
    // How long a statement waits for a lock held by another program before it fails.
    static constexpr int kBusyTimeoutMs = 250;

    TDbConnection();
    ~TDbConnection();
    TDbConnection(const TDbConnection &) = delete;
    TDbConnection &operator=(const TDbConnection &) = delete;

    // Opens an existing database file; never creates one. False when it cannot be opened.
    bool open(const QString &filePath);
    void close();

    QSqlDatabase &database() { return m_db; }
    const QSqlDatabase &database() const { return m_db; }
    const QString &filePath() const { return m_filePath; }

    // Whether the database answered; while false every routine returns DbUnreachable.
    bool DbAvailable = false;
    // Whether OpenDatabase has run in this connection's lifetime (it runs at most once).
    bool DbOpened = false;
    // The driver's error of the last statement or query that failed.
    QSqlError LastError;

private:
    QString m_name;
    QString m_filePath;
    QSqlDatabase m_db;
};

namespace NKR_Database_Fast {

// Whether the connection reports itself open.
bool DbIsConnected(const TDbConnection &connection);

// Executes a statement that returns no rows, with values bound to its '?' placeholders in
// order. DbDone, or DbFailed (showing errorText in an error box when showError is set), or
// DbUnreachable without a message. Never changes DbAvailable.
DbResult DbExecute(TDbConnection &connection, const QString &sql, const QVariantList &values,
                   const QString &errorText, bool showError);
DbResult DbExecute(TDbConnection &connection, const QString &sql, const QString &errorText,
                   bool showError);

// Opens a forward-only query. On DbDone query stands on its first row (query.isValid() is
// false when there is none); walk on with query.next(). DbUnreachable also clears
// DbAvailable. Never shows a message.
DbResult DbOpenQuery(TDbConnection &connection, const QString &sql, QSqlQuery &query,
                     const QVariantList &values = {});

// A field's value: 0 or empty for a null (or an unreadable number).
int FieldAsInteger(const QVariant &value);
qint64 FieldAsInt64(const QVariant &value);
QString FieldAsText(const QVariant &value);

} // namespace NKR_Database_Fast
