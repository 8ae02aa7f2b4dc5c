#pragma once

#include <QString>
#include <QStringList>

// The statements of an SQL script, split at ';' outside quotes and comments; "--" line
// comments and "/* */" block comments are dropped, blank statements left out.
QStringList SplitSqlScript(const QString &script);

// Creates the database file dbPath from the SQL script at scriptPath: the statements run
// in one transaction on a new file beside dbPath, which then takes dbPath's place, so a
// failed run leaves no half-made database. With keepExisting an existing dbPath is left
// alone (and true returned). On failure error tells why.
bool CreateDatabaseFromScript(const QString &scriptPath, const QString &dbPath, bool keepExisting,
                              QString *error = nullptr);
