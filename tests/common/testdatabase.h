#pragma once

#include "datalog/runrecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Helpers that arrange real SQLite files for the data log tests.

// Creates a database at path from a script (the checked-in schema by default).
bool makeDatabase(const QString &path, const QString &script = QStringLiteral(ZQ_SCHEMA_SQL));

// Runs statements on the file through a connection of its own.
bool runSql(const QString &path, const QStringList &statements);

// The first column of the first row of a query on the file; invalid when it fails.
QVariant queryValue(const QString &path, const QString &sql);

// The column names of a table, in table order.
QStringList tableColumns(const QString &path, const QString &table);

// The run a read of a controller keeps: a mid-range block with these table values (parameter
// id, value), read for this car.
TRunRecord runOfRead(const QList<QPair<int, int>> &values, const QString &car);
