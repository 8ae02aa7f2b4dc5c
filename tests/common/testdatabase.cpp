/*
 * Helpers that each open their own short-lived SQLite connection on a file. withConnection
 * registers a connection under a fresh unique name and runs the work only if the file opens. It
 * then removes the connection, so the checks never share a connection with the code under test.
 */
#include "testdatabase.h"

#include "datalog/sqlscript.h"
#include "link/controllerblock.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

template <typename Work> auto withConnection(const QString &path, Work work)
{
    const QString name = QUuid::createUuid().toString();
    // The result is whatever work returns, default-constructed, so a file that fails to open gives
    // false, an invalid QVariant or an empty list.
    decltype(work(std::declval<QSqlDatabase &>())) result{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            result = work(db);
        // The handle leaves scope before removeDatabase, so Qt can drop the connection while
        // nothing still uses it.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

bool makeDatabase(const QString &path, const QString &script)
{
    QString error;
    if (CreateDatabaseFromScript(script, path, false, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

bool runSql(const QString &path, const QStringList &statements)
{
    return withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        for (const QString &statement : statements)
            if (!query.exec(statement))
                return false;
        return true;
    });
}

QVariant queryValue(const QString &path, const QString &sql)
{
    return withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    });
}

QStringList tableColumns(const QString &path, const QString &table)
{
    return withConnection(path, [&](QSqlDatabase &db) {
        QStringList names;
        const QSqlRecord record = db.record(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    });
}

TRunRecord runOfRead(const QList<QPair<int, int>> &values, const QString &car)
{
    TObject_Quorix q;
    ControllerBlock::toData(midRangeControllerBlock(), q);
    for (const auto &[id, value] : values)
        q.ParamTable.SetValue(id, quint16(value));
    // Encoding and decoding again makes q hold exactly what the block carries, and the record is
    // built from that.
    ControllerBlock::toData(ControllerBlock::fromData(q), q);
    q.AddInfo.Car = car;
    return RunRecordOf(q, ControllerBlock::fromData(q));
}
