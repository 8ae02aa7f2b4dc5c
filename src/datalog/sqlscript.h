#pragma once

#include <QString>

// Creates the database file dbPath from the SQL script at scriptPath: SQLite runs the script
// as it reads it (statement ends, quotes, comments and trigger bodies are its own to judge)
// in one transaction on a new file beside dbPath, which then takes dbPath's place, so a
// failed run leaves no half-made database. With keepExisting an existing dbPath is left
// alone (and true returned). On failure error tells why.
bool CreateDatabaseFromScript(const QString &scriptPath, const QString &dbPath, bool keepExisting,
                              QString *error = nullptr);
